#pragma once
// The Events pane's dialog over a month of events, one name too long for it; the event dialog of
// a repeating monthly event; the holiday dialog over a few default dates.
#include <filesystem>

// Writes events-pane.png, event-dialog.png and holiday-events.png into the folder; the number
// that failed.
int SaveEventDialogs(const std::filesystem::path& folder);
