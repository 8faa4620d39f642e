// A private folder for one test's files, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"

class ScratchFolder {
  public:
    ScratchFolder() : path_(platform::MakeTemporaryFolder()) { EXPECT_FALSE(path_.empty()); }
    ~ScratchFolder() {
        if (!path_.empty()) platform::RemoveTree(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes the file and answers its full path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string file = path_ + "/" + name;
        EXPECT_TRUE(platform::WriteWholeFile(file.c_str(), bytes)) << file;
        return file;
    }
    std::string MakeFolder(const std::string& name) const {
        std::string folder = path_ + "/" + name;
        EXPECT_TRUE(platform::MakeFolder(folder.c_str())) << folder;
        return folder;
    }
    std::string Read(const std::string& file) const {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(file.c_str(), bytes)) << file;
        return bytes;
    }

  private:
    std::string path_;
};
