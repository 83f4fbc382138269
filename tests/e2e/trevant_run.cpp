#include "e2e/trevant_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/file_bytes.h"

extern char** environ;

namespace trevant::testing {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The UTF-8 characters of a row, one string each.
std::vector<std::string> characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) {
            ++n;
        }
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

std::optional<int> jsonInt(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) {
        return std::nullopt;
    }
    return std::stoi(m[1]);
}

std::string jsonString(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": \"([a-z]*)\""))) return {};
    return m[1];
}

Snapshot readSnapshot(const fs::path& dir, const std::string& base) {
    Snapshot s;
    s.json = fileBytes(dir / (base + ".json"));
    s.seq = jsonInt(s.json, "seq").value_or(0);
    s.event = jsonString(s.json, "event");
    s.mode = jsonString(s.json, "mode");
    s.cursorRow = jsonInt(s.json, "row").value_or(0);
    s.cursorCol = jsonInt(s.json, "col").value_or(0);
    s.fg = jsonInt(s.json, "fg").value_or(-1);
    s.bg = jsonInt(s.json, "bg").value_or(-1);
    s.beeps = jsonInt(s.json, "beeps").value_or(-1);
    s.status = jsonInt(s.json, "status");
    s.text = lines(fileBytes(dir / (base + ".txt")));
    if (fs::exists(dir / (base + ".attr"))) s.attr = lines(fileBytes(dir / (base + ".attr")));
    if (fs::exists(dir / (base + ".png"))) s.png = readIndexedPng(dir / (base + ".png"));
    return s;
}

std::vector<Snapshot> readSnapshots(const fs::path& dir) {
    std::vector<std::string> bases;
    if (fs::is_directory(dir)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".json") bases.push_back(entry.path().stem());
        }
    }
    std::sort(bases.begin(), bases.end());
    std::vector<Snapshot> out;
    for (const std::string& base : bases) out.push_back(readSnapshot(dir, base));
    return out;
}

int spawnAndWait(const std::vector<std::string>& argv, const fs::path& in, const fs::path& out,
                 const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> cargv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
    return -1;
}

}  // namespace

std::string Snapshot::at(int row, int col, std::size_t length) const {
    if (row < 1 || row > static_cast<int>(text.size())) return {};
    std::vector<std::string> chars = characters(text[row - 1]);
    std::string out;
    for (std::size_t c = col - 1; c < chars.size() && c < col - 1 + length; ++c) out += chars[c];
    return out;
}

bool Snapshot::rowContains(int row, std::string_view piece) const {
    return row >= 1 && row <= static_cast<int>(text.size()) &&
           text[row - 1].find(piece) != std::string::npos;
}

bool Snapshot::shows(std::string_view piece) const {
    return std::any_of(text.begin(), text.end(), [piece](const std::string& row) {
        return row.find(piece) != std::string::npos;
    });
}

std::vector<Snapshot> TrevantRun::of(std::string_view event) const {
    std::vector<Snapshot> out;
    for (const Snapshot& s : snapshots) {
        if (s.event == event) out.push_back(s);
    }
    return out;
}

TrevantRun runTrevant(const std::vector<std::string>& args, std::string_view input,
                      bool snapshots) {
    std::string pattern = (fs::temp_directory_path() / "trevant-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return {};
    }
    fs::path work = pattern;
    std::ofstream(work / "input", std::ios::binary) << input;
    std::vector<std::string> argv{TREVANT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    if (snapshots) {
        argv.push_back("--snapshots");
        argv.push_back((work / "snapshots").string());
    }
    TrevantRun run;
    run.status = spawnAndWait(argv, work / "input", work / "out", work / "err");
    run.out = fileBytes(work / "out");
    run.err = fileBytes(work / "err");
    run.snapshots = readSnapshots(work / "snapshots");
    std::error_code ec;
    fs::remove_all(work, ec);
    return run;
}

TrevantRun runShell(const fs::path& dir, const std::string& script) {
    std::string pattern = (fs::temp_directory_path() / "trevant-sh-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return {};
    }
    const fs::path work = pattern;
    const std::string body = "cd '" + dir.string() + "' && T='" TREVANT_BINARY "' && " + script;
    TrevantRun run;
    run.status = spawnAndWait({"/bin/sh", "-c", body}, "/dev/null", work / "out", work / "err");
    run.out = fileBytes(work / "out");
    run.err = fileBytes(work / "err");
    std::error_code ec;
    fs::remove_all(work, ec);
    return run;
}

}  // namespace trevant::testing
