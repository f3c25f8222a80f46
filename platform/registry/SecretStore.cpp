#include "platform/registry/SecretStore.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ShellFolders.h"

#include <libsecret/secret.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

const SecretSchema& Schema()
{
    static const SecretSchema schema = {"org.lumivault.Password",
                                        SECRET_SCHEMA_NONE,
                                        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return schema;
}

// Asking a session without a bus would start one through the display, or wait for it.
bool SessionHasBus()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != 0)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime != nullptr && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The Secret Service; FALSE from every call when the session has none.
class KeyringStore {
public:
    BOOL Read(const std::string& name, CString& secret, bool& reached)
    {
        reached = false;
        if (!SessionHasBus())
            return FALSE;
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(&Schema(), nullptr, &error, "name", name.c_str(), nullptr);
        reached = error == nullptr;
        if (error != nullptr)
            g_error_free(error);
        if (found == nullptr)
            return FALSE;
        secret = CString::FromUtf8(found);
        secret_password_free(found);
        return TRUE;
    }

    BOOL Write(const std::string& name, const std::string& secret)
    {
        if (!SessionHasBus())
            return FALSE;
        GError* error = nullptr;
        gboolean done = FALSE;
        if (secret.empty()) {
            secret_password_clear_sync(&Schema(), nullptr, &error, "name", name.c_str(), nullptr);
            done = error == nullptr;
        } else {
            const std::string label = "Lumivault " + name;
            done = secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                              &error, "name", name.c_str(), nullptr);
        }
        if (error != nullptr) {
            g_error_free(error);
            done = FALSE;
        }
        return done ? TRUE : FALSE;
    }
};

// One "name=value" line a secret, the value's bytes percent-encoded so that any text fits.
class FileStore {
public:
    BOOL Read(const std::string& name, CString& secret)
    {
        const auto entries = Load();
        const auto found = entries.find(name);
        if (found == entries.end())
            return FALSE;
        secret = CString::FromUtf8(found->second);
        return TRUE;
    }

    BOOL Write(const std::string& name, const std::string& secret)
    {
        auto entries = Load();
        if (secret.empty())
            entries.erase(name);
        else
            entries[name] = secret;
        std::error_code error;
        std::filesystem::create_directories(Path().parent_path(), error);
        if (entries.empty()) {
            std::filesystem::remove(Path(), error);
            return TRUE;
        }
        std::string text;
        for (const auto& [key, value] : entries)
            text += Encode(key) + "=" + Encode(value) + "\n";
        return AtomicFile::Replace(Path(), text, 0600) == 0 ? TRUE : FALSE;
    }

private:
    static std::filesystem::path Path() { return std::filesystem::path(ShellFolders::DataHome()) / "Lumivault" / "secrets"; }

    static std::map<std::string, std::string> Load()
    {
        std::map<std::string, std::string> entries;
        std::ifstream in(Path());
        std::string line;
        for (int count = 0; count < 1000 && std::getline(in, line); ++count) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos && line.size() < 65536)
                entries[Decode(line.substr(0, equals))] = Decode(line.substr(equals + 1));
        }
        return entries;
    }

    static std::string Encode(const std::string& text)
    {
        static const char digits[] = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += digits[c >> 4];
                out += digits[c & 15];
            }
        }
        return out;
    }

    static std::string Decode(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }
};

// The keyring when it answers, else the file; a secret moves to the keyring once it is there.
class DesktopStore : public SecretStore {
public:
    BOOL Read(const CString& name, CString& secret) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bool reached = false;
        if (m_keyring.Read(name.ToUtf8(), secret, reached))
            return TRUE;
        return m_file.Read(name.ToUtf8(), secret);
    }

    BOOL Write(const CString& name, const CString& secret) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string key = name.ToUtf8();
        if (m_keyring.Write(key, secret.ToUtf8())) {
            m_file.Write(key, std::string());
            return TRUE;
        }
        return m_file.Write(key, secret.ToUtf8());
    }

private:
    std::mutex m_mutex;
    KeyringStore m_keyring;
    FileStore m_file;
};

SecretStore*& Current()
{
    static SecretStore* store = nullptr;
    return store;
}

} // namespace

SecretStore& GetSecretStore()
{
    static DesktopStore desktop;
    SecretStore* store = Current();
    return store != nullptr ? *store : desktop;
}

void SetSecretStore(SecretStore* store)
{
    Current() = store;
}
