#pragma once
// UploadCommand: the start of an upload from a command: the details the service needs asked
// first (the movie details, the photo size), then its login dialog, which starts the upload.
#include "platform/core/Collections.h"

class ASyncExecute;
class Cmd;
class CWnd;
class CurrentUser;
class LocalMachine;

class UploadCommand {
public:
    // The uploads go to the queue, or to the uploads' own one when it is null.
    UploadCommand(CurrentUser& user, const LocalMachine& machine, ASyncExecute* queue, CWnd* parent)
        : m_user(user), m_machine(machine), m_queue(queue), m_parent(parent)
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
    ASyncExecute* m_queue;
    CWnd* m_parent;
};
