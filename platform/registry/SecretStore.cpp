#include "platform/registry/SecretStore.h"


#include <libsecret/secret.h>

#include <cstdlib>
#include <mutex>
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
    BOOL Read(const std::string& name, CString& secret)
    {
        if (!SessionHasBus())
            return FALSE;
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(&Schema(), nullptr, &error, "name", name.c_str(), nullptr);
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

// The keyring alone: a session without one keeps no secret, so the user types it each time
// rather than finding it in a file anyone with the disk can read.
class DesktopStore : public SecretStore {
public:
    BOOL Read(const CString& name, CString& secret) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_keyring.Read(name.ToUtf8(), secret);
    }

    BOOL Write(const CString& name, const CString& secret) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_keyring.Write(name.ToUtf8(), secret.ToUtf8()))
            return TRUE;
        // Nothing is kept without a keyring, so there is nothing left to remove.
        return secret.IsEmpty() && !SessionHasBus() ? TRUE : FALSE;
    }

private:
    std::mutex m_mutex;
    KeyringStore m_keyring;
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
