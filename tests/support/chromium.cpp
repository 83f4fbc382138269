#include "support/chromium.h"

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>

#include "support/file_bytes.h"

extern char** environ;

namespace trevant::testing {

namespace {

std::string fileUrl(const std::filesystem::path& path) {
    return "file://" + std::filesystem::absolute(path).string();
}

}  // namespace

bool HeadlessChromium::available() {
    return std::system("command -v chromium >/dev/null 2>&1") == 0;
}

bool HeadlessChromium::run(const std::vector<std::string>& extra) {
    std::string profile =
        (std::filesystem::temp_directory_path() / "trevant-chromium-XXXXXX").string();
    if (!mkdtemp(profile.data())) return false;
    std::vector<std::string> args = {"chromium",
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile};
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "chromium", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (rc == 0) waitpid(pid, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HeadlessChromium::screenshot(const std::filesystem::path& html,
                                  const std::filesystem::path& png, int width, int height,
                                  double scale) {
    return run({"--hide-scrollbars", "--force-device-scale-factor=" + std::to_string(scale),
                "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                "--screenshot=" + std::filesystem::absolute(png).string(), fileUrl(html)}) &&
           std::filesystem::exists(png);
}

bool HeadlessChromium::printToPdf(const std::filesystem::path& html,
                                  const std::filesystem::path& pdf) {
    return run({"--no-pdf-header-footer",
                "--print-to-pdf=" + std::filesystem::absolute(pdf).string(), fileUrl(html)}) &&
           std::filesystem::exists(pdf);
}

std::size_t RgbImage::count(std::uint32_t rgb24) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const std::uint32_t c = (std::uint32_t(rgb[i]) << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
        n += c == rgb24;
    }
    return n;
}

RgbImage readRgbPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read " + path.string());
    }
    image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("cannot decode " + path.string());
    }
    return out;
}

int pdfPageCount(const std::filesystem::path& pdf) {
    const std::string bytes = fileBytes(pdf);
    static const std::regex page("/Type\\s*/Page(?![a-zA-Z])");
    return int(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                             std::sregex_iterator()));
}

}  // namespace trevant::testing
