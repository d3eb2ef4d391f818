/*
 * Gives a test its own directory and resolves bare names against it, so what the test writes,
 * reads or looks for through these helpers sits under one root that the destructor deletes.
 */
#pragma once
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array; on failure
        // the path stays empty and the destructor removes nothing.
        char pattern[] = "/tmp/korvanta-test-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "";
    }
    ~TempFolder()
    {
        if (!path.empty())
            std::system(("chmod -R u+rwx '" + path + "' && rm -rf '" + path + "'").c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }
    std::u16string File16(const std::string& name) const
    {
        // Each byte becomes one UTF-16 unit, which is right for ASCII names only.
        std::string file = File(name);
        return std::u16string(file.begin(), file.end());
    }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const { return ReadFile(File(name)); }
    bool Exists(const std::string& name) const
    {
        struct stat info;
        return stat(File(name).c_str(), &info) == 0;
    }

    static std::string ReadFile(const std::string& file)
    {
        // A file that can't be opened reads as an empty string, just like an empty file.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string path;
};
