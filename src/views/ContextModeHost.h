#pragma once
// ContextModeHost: the page set the main frame's context tools bar shows, which the context
// command switches. The frame installs its bar; without one the key stays 0.
class ContextModeHost {
public:
    virtual ~ContextModeHost() = default;
    virtual int GetContextKey() const = 0;
    // Nothing when the key is the one shown.
    virtual void SetContextKey(int key) = 0;
};

// The installed bar, or null.
ContextModeHost* GetContextModeHost();
void SetContextModeHost(ContextModeHost* host);
