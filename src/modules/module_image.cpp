#include "modules/module_image.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tw {

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// This machine's kind of object: the loader refuses others in words of its own.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char NATIVE_DATA = ELFDATA2LSB;
#else
constexpr unsigned char NATIVE_DATA = ELFDATA2MSB;
#endif
constexpr unsigned char NATIVE_CLASS = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// Nothing when all size bytes were read, else what went wrong.
std::optional<std::string> readAt(int fd, void* to, size_t size, uint64_t offset) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n =
            pread(fd, static_cast<char*>(to) + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("it cannot be read: ") + std::strerror(errno);
        if (n == 0) return std::string("it grew shorter while it was read");
        got += static_cast<size_t>(n);
    }
    return std::nullopt;
}

// The end of every range the headers place in the file, as far as they reach; false when one
// overflows (no file holds it).
class FileExtent {
  public:
    bool add(uint64_t offset, uint64_t count, uint64_t size) {
        uint64_t bytes = 0, end = 0;
        if (__builtin_mul_overflow(count, size, &bytes) ||
            __builtin_add_overflow(offset, bytes, &end)) {
            whole_ = false;
            return false;
        }
        if (end > needed_) needed_ = end;
        return true;
    }
    bool whole() const { return whole_; }
    uint64_t needed() const { return needed_; }

  private:
    uint64_t needed_ = 0;
    bool whole_ = true;
};

std::string cutShort(uint64_t has, uint64_t needs) {
    return "the file is cut short: it has " + std::to_string(has) +
           " bytes where its headers need " + std::to_string(needs);
}

}  // namespace

std::optional<std::string> moduleImageFault(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return std::string("it cannot be read: ") + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return std::string("it is not a regular file");
    const auto size = static_cast<uint64_t>(st.st_size);

    Header header{};
    if (auto fault = readAt(fd, &header, std::min<uint64_t>(size, sizeof header), 0)) return fault;
    if (size < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return std::string("it is not a shared object (it has no ELF header)");
    if (size < sizeof header) return cutShort(size, sizeof header);
    if (header.e_ident[EI_CLASS] != NATIVE_CLASS || header.e_ident[EI_DATA] != NATIVE_DATA ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ProgramHeader) ||
        (header.e_shnum != 0 && header.e_shentsize != sizeof(SectionHeader)))
        return std::string("it is not a shared object of this machine");

    FileExtent extent;
    extent.add(header.e_phoff, header.e_phnum, sizeof(ProgramHeader));
    extent.add(header.e_shoff, header.e_shnum, sizeof(SectionHeader));
    if (!extent.whole()) return std::string("its ELF header is damaged");
    if (extent.needed() > size) return cutShort(size, extent.needed());

    std::vector<ProgramHeader> segments(header.e_phnum);
    if (auto fault =
            readAt(fd, segments.data(), segments.size() * sizeof(ProgramHeader), header.e_phoff))
        return fault;
    for (const ProgramHeader& segment : segments) extent.add(segment.p_offset, 1, segment.p_filesz);
    if (!extent.whole()) return std::string("its program headers are damaged");
    if (extent.needed() > size) return cutShort(size, extent.needed());
    return std::nullopt;
}

}  // namespace tw
