// A fresh directory per test, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempDirTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fdravel-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir_);
    }

    const std::filesystem::path& dir() const { return dir_; }

    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The lines of a file, each without its CR LF (which every line must have).
    std::vector<std::string> Lines(const std::string& name) const {
        const std::string s = Read(name);
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < s.size()) {
            const size_t end = s.find("\r\n", start);
            if (end == std::string::npos) {
                ADD_FAILURE() << name << ": last line without CR LF";
                break;
            }
            lines.push_back(s.substr(start, end - start));
            if (lines.back().find_first_of("\r\n") != std::string::npos) ADD_FAILURE() << name << ": stray CR or LF";
            start = end + 2;
        }
        return lines;
    }

private:
    std::filesystem::path dir_;
};
