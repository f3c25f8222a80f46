#pragma once
// SecretStore: where the user's passwords are kept, never in the settings hive: the session's
// Secret Service keyring when the session has one, else nowhere. Tests put a store of their own in.
#include "platform/core/CString.h"

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // FALSE when nothing is kept under the name.
    virtual BOOL Read(const CString& name, CString& secret) = 0;
    // An empty secret removes what is kept under the name. FALSE when the store refused it.
    virtual BOOL Write(const CString& name, const CString& secret) = 0;
};

// The store in use: the one set, else the desktop's.
SecretStore& GetSecretStore();
// Null puts the desktop's store back.
void SetSecretStore(SecretStore* store);
