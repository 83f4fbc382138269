#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace trevant {

// What went wrong with a series file.
enum class SeriesProblem {
    PathNotFound,     // a folder on the way to it is missing
    FileNotFound,     // the folder is there, the file is not
    NotReadable,      // found by name, but not a regular file or not readable
    TooLarge,         // far larger than any series, so not read
    BadValue,         // a record that is no resistance: NaN, infinite, zero or negative
    Empty,            // no values at all
    NoValueAbove,     // no value lies above the target
    BadRecordNumber,  // a resistor target below the file's first value
};

// A series file that could not give the calculation its value: which file (its name on
// drive C:), the host file that stands for it or was looked for, and what went wrong.
struct SeriesFileError {
    SeriesProblem problem = SeriesProblem::PathNotFound;
    std::string dosPath;
    std::filesystem::path hostPath;
    float target = 0;         // the target that found no value above it
    std::int64_t record = 0;  // the record that holds a bad value

    // The message as the error stop shows it: "File not found: C:\MERIDALE\5RESARY.DAT".
    std::string message() const;
    // The message with the file on both systems, for a reader at the host's command line.
    std::string messageWithHostPath() const;
};

}  // namespace trevant
