#pragma once
// A stand-in for cdrdao, first on PATH while it lives (the program finds it as it finds the real
// one): it writes down its arguments, one a line, and prints what cdrdao prints as it writes a
// CUE image, its progress lines ended by carriage returns. The writing one copies the BIN beside
// the CUE to the device when the device's folder exists (the recorder of disc images gives the
// next image's file), and waits before its last lines while the hold file exists; it ends a
// write it is told to quit (SIGQUIT) with cdrdao's error. The failing one cannot open the device.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

namespace TestSupport {

class FakeCdrdao {
public:
    enum Kind { Writes, FailsToOpenTheDevice };

    explicit FakeCdrdao(Kind kind)
    {
        const std::string arguments = (m_folder / "arguments.txt").string();
        const std::string hold = HoldFile().string();
        std::string script = "#!/bin/sh\n"
                             ": > '" + arguments + "'\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + arguments + "'; done\n"
                             "device=''; previous=''; cue=''\n"
                             "for a in \"$@\"; do [ \"$previous\" = --device ] && device=\"$a\"; previous=\"$a\"; cue=\"$a\"; done\n"
                             "echo 'Cdrdao version 1.2.4' >&2\n";
        if (kind == FailsToOpenTheDevice)
            script += "echo \"ERROR: Unable to open SCSI device $device: Permission denied.\" >&2\n"
                      "echo \"ERROR: Please use option '--device {[proto:]bus,id,lun}|device'\" >&2\n"
                      "echo \"ERROR: Cannot setup device $device.\" >&2\n"
                      "exit 1\n";
        else
            script += "trap 'echo \"ERROR: Writing aborted.\" >&2; exit 1' QUIT\n"
                      "echo \"$device: FAKE     CD-RW WRITER	Rev: 1.0\" >&2\n"
                      "echo 'Starting write at speed 8...' >&2\n"
                      "echo 'Writing track 01 (mode MODE2_FORM_MIX/MODE2_FORM_MIX)...' >&2\n"
                      "printf 'Wrote 1 of 4 MB (Buffers 100%%  96%%).\\r' >&2\n"
                      "printf 'Wrote 2 of 4 MB (Buffers 100%%  97%%).\\r' >&2\n"
                      "while [ -e '" + hold + "' ]; do sleep 0.05; done\n"
                      "[ -d \"$(dirname \"$device\")\" ] && cp \"${cue%.cue}.bin\" \"$device\"\n"
                      "printf 'Wrote 4 of 4 MB (Buffers 100%%  99%%).\\r' >&2\n"
                      "echo '' >&2\n"
                      "echo 'Writing finished successfully.' >&2\n"
                      "exit 0\n";
        const std::filesystem::path program = m_folder.Write("bin/cdrdao", script);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", ((m_folder / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    ~FakeCdrdao() { setenv("PATH", m_oldPath.c_str(), 1); }
    FakeCdrdao(const FakeCdrdao&) = delete;
    FakeCdrdao& operator=(const FakeCdrdao&) = delete;

    // While this file exists the writing one waits half way.
    std::filesystem::path HoldFile() const { return m_folder / "hold"; }
    void Hold() const { std::ofstream(HoldFile()) << "hold"; }
    void Release() const { std::filesystem::remove(HoldFile()); }

    // The arguments of its last run; none when it has not run.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_folder / "arguments.txt");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    TestFolder m_folder;
    std::string m_oldPath;
};

} // namespace TestSupport
