#pragma once
#include <epoxy/gl.h>

#include <string>

namespace platform {

// Linked programs kept as the driver's own binaries, so that a later start
// skips compiling and linking. One file a program, named by a hash of the
// driver's identity and both sources; a file that does not match them, fails
// its checksum or is refused by the driver is compiled again and replaced.
// Every failure to read or write only costs the compile.
class GlProgramCache {
public:
    enum class Origin { None, Binary, Compiled };

    // folder: where the files go (made when missing; empty: no cache).
    // identity: what tells drivers apart (see CurrentDriverIdentity).
    GlProgramCache(std::string folder, std::string identity);

    // The program of the two sources on the current context, 0 when they do
    // not compile or link.
    GLuint Link(const char* vertexSource, const char* fragmentSource);
    // Where the last Link took its program from.
    Origin LastOrigin() const { return lastOrigin; }
    // The file Link reads and writes for these sources.
    std::string FileFor(const char* vertexSource, const char* fragmentSource) const;

private:
    GLuint Load(const std::string& path, const std::string& key) const;
    void Store(const std::string& path, const std::string& key, GLuint program) const;

    std::string folder;
    std::string identity;
    bool binariesOffered = false;
    Origin lastOrigin = Origin::None;
};

// Vendor, renderer and version of the current context, one a line.
std::string CurrentDriverIdentity();
// $XDG_CACHE_HOME/korvanta/programs/, else ~/.cache/korvanta/programs/.
std::string ProgramCacheFolder();

} // namespace platform
