#pragma once
// UploadCommand: the start of an upload from a command: the details the service needs asked
// first (the movie details, the photo size), then its login dialog, which starts the upload.
#include "platform/core/Collections.h"

class Cmd;
class CWnd;
class CurrentUser;
class LocalMachine;

class UploadCommand {
public:
    UploadCommand(CurrentUser& user, const LocalMachine& machine, CWnd* parent)
        : m_user(user), m_machine(machine), m_parent(parent)
    {
    }

    // The upload of the action id (to the video, photo or photo-sharing service) over the items;
    // the path-change command (may be null) goes with the upload or is undone. TRUE when an
    // upload was started.
    BOOL Run(int actionId, const CPtrArray& items, Cmd* pathChanges);

private:
    BOOL RunVideoUpload(const CPtrArray& items, Cmd* pathChanges);
    BOOL RunPhotoSharingUpload(const CPtrArray& items, Cmd* pathChanges);
    BOOL RunPhotoUpload(const CPtrArray& items, Cmd* pathChanges);

    CurrentUser& m_user;
    const LocalMachine& m_machine;
    CWnd* m_parent;
};
