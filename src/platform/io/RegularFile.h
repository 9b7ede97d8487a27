#pragma once
// Reads a whole file that must be a regular file. A FIFO, a device or a link to one is refused
// before anything is read from it, so that a file put in the way cannot stall the game.
#include <cstddef>
#include <filesystem>
#include <string>

// False with `problem` set ("is not a regular file", "cannot be read (<reason>)", "is larger than N
// bytes"). `systemError`, when given, is the system's error number when the system refused to open
// or read the file (a permission, a failing disk), 0 when the refusal is about what the file is.
bool ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& problem,
                     int* systemError = nullptr);
