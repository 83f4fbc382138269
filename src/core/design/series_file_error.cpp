#include "design/series_file_error.h"

#include "console/decimal_text.h"

namespace trevant {

namespace {

// The target as a person would write it: up to 7 significant digits, 5700 rather than
// 5699.99951171875.
std::string shortText(float t) {
    return generalText(static_cast<double>(t), 7);
}

}  // namespace

std::string SeriesFileError::message() const {
    switch (problem) {
        case SeriesProblem::PathNotFound:
            return "Path not found: " + dosPath;
        case SeriesProblem::FileNotFound:
            return "File not found: " + dosPath;
        case SeriesProblem::NotReadable:
            return "Path/File access error: " + dosPath;
        case SeriesProblem::TooLarge:
            return "Series file too large: " + dosPath;
        case SeriesProblem::BadValue:
            return "Bad value in record " + std::to_string(record) + " of " + dosPath;
        case SeriesProblem::Empty:
            return "Empty series file: " + dosPath;
        case SeriesProblem::NoValueAbove:
            return "No value above " + shortText(target) + " in " + dosPath;
        case SeriesProblem::BadRecordNumber:
            break;
    }
    return "Bad record number";
}

std::string SeriesFileError::messageWithHostPath() const {
    std::string text = message();
    if (problem == SeriesProblem::BadRecordNumber) text += " in " + dosPath;
    return text + " (host file " + hostPath.string() + ")";
}

}  // namespace trevant
