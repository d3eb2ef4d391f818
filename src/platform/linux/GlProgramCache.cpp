/*
 * Links OpenGL programs from a vertex and a fragment source, taking the driver's stored binary
 * from disk when one matches and compiling otherwise. Link derives a key and a path from the
 * driver identity and both sources, tries Load, and on a miss compiles and hands the result to
 * Store. Load and Store must agree on the order and width of the file's fields, which are written
 * in the machine's own byte order. Construction and linking need a current context.
 */
#include "platform/linux/GlProgramCache.h"
#include "platform/linux/GlPrograms.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// File: magic, driver format, key length, key, binary length, binary checksum, binary.
const char fileMagic[8] = {'K', 'V', 'G', 'L', 'P', 'B', '1', '\0'};
// 64 MiB, checked on both sides. Load tests the length before it sizes its buffer, so a damaged
// field cannot ask for up to 4 GiB.
const uint32_t largestBinary = 64u << 20;

// Serves both the file names and the checksums, so a change here makes every file already stored
// miss. Empty input returns the starting hash.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t value)
{
    // Sixteen digits and the terminator. Zero padding keeps the names equally long: 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The key names the driver and both sources in full, so that a file is only
// ever taken for exactly what it was made from.
std::string KeyFor(const std::string& identity, const char* vertexSource, const char* fragmentSource)
{
    std::string key = identity;
    // A C string cannot contain the zero byte, so the sources "ab" and "c" give another key than
    // "a" and "bc".
    key += '\0';
    key += vertexSource;
    key += '\0';
    key += fragmentSource;
    return key;
}

bool MakeFolders(const std::string& path)
{
    // Makes each prefix that ends before a slash, starting past the root: "/a/b/" makes "/a", then
    // "/a/b". The last folder is made only because the constructor ensures a trailing slash.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool ReadAll(std::FILE* file, void* data, size_t size) { return std::fread(data, 1, size, file) == size; }

bool WriteAll(std::FILE* file, const void* data, size_t size) { return std::fwrite(data, 1, size, file) == size; }

} // namespace

GlProgramCache::GlProgramCache(std::string folder, std::string identity)
    : folder(std::move(folder)), identity(std::move(identity))
{
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // The parameter of the same name has been moved from, so the member must be read through this.
    binariesOffered = formats > 0 && !this->folder.empty();
    if (!this->folder.empty() && this->folder.back() != '/')
        this->folder += '/';
}

std::string GlProgramCache::FileFor(const char* vertexSource, const char* fragmentSource) const
{
    const std::string key = KeyFor(identity, vertexSource, fragmentSource);
    return folder + Hex(Fnv1a(key.data(), key.size())) + ".bin";
}

GLuint GlProgramCache::Link(const char* vertexSource, const char* fragmentSource)
{
    // Reset first, so that a failed link does not leave the previous call's origin standing.
    lastOrigin = Origin::None;
    const std::string key = KeyFor(identity, vertexSource, fragmentSource);
    const std::string path = FileFor(vertexSource, fragmentSource);
    if (binariesOffered) {
        if (GLuint program = Load(path, key)) {
            lastOrigin = Origin::Binary;
            return program;
        }
    }
    GLuint program = LinkProgram(vertexSource, fragmentSource, binariesOffered);
    if (!program)
        return 0;
    lastOrigin = Origin::Compiled;
    if (binariesOffered)
        Store(path, key, program);
    return program;
}

GLuint GlProgramCache::Load(const std::string& path, const std::string& key) const
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    char magic[sizeof fileMagic];
    uint32_t format = 0, keyLength = 0, length = 0;
    uint64_t checksum = 0;
    std::string storedKey;
    std::vector<unsigned char> binary;
    // The checks stop at the first failure and follow the file's order. Comparing the key's length
    // here bounds the allocation below.
    bool ok = ReadAll(file, magic, sizeof magic) && std::memcmp(magic, fileMagic, sizeof magic) == 0 &&
              ReadAll(file, &format, sizeof format) && ReadAll(file, &keyLength, sizeof keyLength) &&
              keyLength == key.size();
    if (ok) {
        storedKey.resize(keyLength);
        // The name is only a 64-bit hash; comparing the whole key rejects a file whose sources
        // merely share it.
        ok = ReadAll(file, &storedKey[0], keyLength) && storedKey == key && ReadAll(file, &length, sizeof length) &&
             length > 0 && length <= largestBinary && ReadAll(file, &checksum, sizeof checksum);
    }
    if (ok) {
        binary.resize(length);
        // The file must end right after the binary, so extra bytes are refused as well as missing
        // ones.
        ok = ReadAll(file, binary.data(), length) && std::fgetc(file) == EOF &&
             Fnv1a(binary.data(), binary.size()) == checksum;
    }
    std::fclose(file);
    if (!ok)
        return 0;
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(length));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        // Errors left by a refused binary would otherwise be seen by the glGetError in Store, and
        // the newly compiled program would not be saved.
        while (glGetError() != GL_NO_ERROR) {}
        return 0;
    }
    return program;
}

// Written beside its place and renamed over it, so that a reader finds the
// old file or the whole new one, never a part.
void GlProgramCache::Store(const std::string& path, const std::string& key, GLuint program) const
{
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > largestBinary)
        return;
    std::vector<unsigned char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (glGetError() != GL_NO_ERROR || written <= 0)
        return;
    binary.resize(static_cast<size_t>(written));
    if (!MakeFolders(folder))
        return;
    // The process id keeps two processes from writing the same temporary file, and staying in the
    // same folder lets rename replace the target in one step.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return;
    const uint32_t storedFormat = format, keyLength = static_cast<uint32_t>(key.size()),
                   binaryLength = static_cast<uint32_t>(binary.size());
    const uint64_t checksum = Fnv1a(binary.data(), binary.size());
    bool ok = WriteAll(file, fileMagic, sizeof fileMagic) && WriteAll(file, &storedFormat, sizeof storedFormat) &&
              WriteAll(file, &keyLength, sizeof keyLength) && WriteAll(file, key.data(), key.size()) &&
              WriteAll(file, &binaryLength, sizeof binaryLength) && WriteAll(file, &checksum, sizeof checksum) &&
              WriteAll(file, binary.data(), binary.size());
    // Closing comes first so that it happens even after a failed write. It also flushes, so a full
    // disk may show up only here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0)
        std::remove(temporary.c_str());
}

std::string CurrentDriverIdentity()
{
    std::string identity;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const GLubyte* text = glGetString(name);
        // A string the driver does not give becomes an empty line, which keeps the others in their
        // places.
        identity += text ? reinterpret_cast<const char*>(text) : "";
        identity += '\n';
    }
    return identity;
}

std::string ProgramCacheFolder()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/korvanta/programs/";
    const char* home = std::getenv("HOME");
    // Only an unset or empty HOME falls back to the user database. A relative one ends in the
    // empty result below, which turns the cache off.
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return std::string();
    return std::string(home) + "/.cache/korvanta/programs/";
}

} // namespace platform
