#pragma once
// The registry store behind the Win32 calls of WinReg.h: three hives kept as text files.
// The per-user hive (HKEY_CURRENT_USER) and the per-user class registrations (HKEY_CLASSES_ROOT)
// live under $XDG_CONFIG_HOME/Orvel/ and are written atomically, readable by the user alone;
// the per-machine hive (HKEY_LOCAL_MACHINE) is read-only: the file installed with the program
// in share/lumivault/, with the values of /etc/xdg/Orvel/machine.reg laid over it when that exists.
// Each hive is loaded at its first use. Changes are saved by RegFlushKey, when a handle opened
// straight below a root key is closed, and by Registry::Flush, which the program calls at exit.
#include <filesystem>

namespace Registry {

struct HiveFiles {
    std::filesystem::path user;
    std::filesystem::path classes;
    std::filesystem::path machine;
    std::filesystem::path machineOverride; // empty for none
};

// The files of this user and installation. $LUMIVAULT_MACHINE_HIVE, when set, names the
// per-machine file and leaves out the override (so tests do not depend on the machine).
HiveFiles DefaultHiveFiles();

// Forgets every hive in memory (unsaved changes too) and every open handle except the root keys;
// each hive is then loaded again from the given files at its next use.
void Reload(const HiveFiles& files);

// The folder of the per-machine hive in use: the data installed with the program lies there.
std::filesystem::path MachineHiveFolder();

// Saves every changed writable hive; false when one could not be saved (it stays changed).
bool Flush();

} // namespace Registry
