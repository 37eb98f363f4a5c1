// Whole-file reading and writing for the game's own files.
#pragma once

#include <string>

namespace platform {

// True when `path` opens for reading and is a regular file. A folder opens
// for reading here but is no file, and a FIFO is opened without waiting for
// a writer, so the answer never hangs.
bool OpensAsRegularFile(const std::string& path);

// The file's whole content; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file's content with `bytes` so that a crash, a kill or a full
// disk leaves either the old content or the new one, never a part: the bytes
// go to `path` + ".new" in the same folder, which is flushed to disk and
// renamed over the file. A symbolic link is followed, so the link stays a
// link and the file it names gets the content. A file that exists must be
// writable by us, and the new file keeps its mode. On a failure the old file
// is left as it was, no temporary file stays, and `reason` says what failed;
// the result is then false.
bool ReplaceFileContent(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace platform
