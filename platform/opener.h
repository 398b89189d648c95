// Opening a file with its associated application, as the command interpreter's
// START command does on Windows.
#pragma once
#include <string>

#include "platform/files.h"

namespace platform {

// Starts the desktop's opener program with the file name as its one argument,
// without a shell and without waiting. Does nothing when TVANTORX_NO_OPEN is set,
// when no desktop session is running or when no opener program is installed.
// When TVANTORX_OPEN_LOG names a file, nothing is started: the file name as
// given is appended to that file as one line, so a run's requests can be read
// back in their order.
void open_with_associated_app(File_System& files, const std::string& file);

}  // namespace platform
