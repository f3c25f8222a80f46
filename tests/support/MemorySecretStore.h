#pragma once
// A secret store in memory that stands in for the desktop's while it lives, so that tests see
// what the program keeps and the user's own keyring is never touched.
#include "platform/registry/SecretStore.h"

#include <map>

class MemorySecretStore : public SecretStore {
public:
    MemorySecretStore() { SetSecretStore(this); }
    ~MemorySecretStore() override { SetSecretStore(nullptr); }
    MemorySecretStore(const MemorySecretStore&) = delete;
    MemorySecretStore& operator=(const MemorySecretStore&) = delete;

    BOOL Read(const CString& name, CString& secret) override
    {
        const auto found = secrets.find(name);
        if (found == secrets.end())
            return FALSE;
        secret = found->second;
        return TRUE;
    }
    BOOL Write(const CString& name, const CString& secret) override
    {
        ++writes;
        if (secret.IsEmpty())
            secrets.erase(name);
        else
            secrets[name] = secret;
        return TRUE;
    }

    std::map<CString, CString> secrets;
    int writes = 0;
};
