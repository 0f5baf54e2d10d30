// The module file check on any bytes: every fault is one line, and a file it passes has every
// range its headers name within it (what keeps the loader from mapping past the end).
#include "modules/module_image.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Straight on the bytes, in wider numbers than the check's own: none of these sums overflows.
bool within(unsigned __int128 offset, unsigned __int128 count, unsigned __int128 size,
            size_t fileSize) {
    return offset + count * size <= fileSize;
}

bool everyRangeWithin(const uint8_t* data, size_t size) {
    ElfW(Ehdr) header;
    if (size < sizeof header) return false;
    std::memcpy(&header, data, sizeof header);
    if (!within(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), size)) return false;
    if (!within(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr)), size)) return false;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, data + header.e_phoff + i * sizeof segment, sizeof segment);
        if (!within(segment.p_offset, 1, segment.p_filesz, size)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("module", MFD_CLOEXEC);
    if (fd < 0) abort();
    if (ftruncate(fd, 0) != 0) abort();
    if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) abort();
    const auto fault = tw::moduleImageFault(fd);
    if (fault) {
        if (fault->empty() || fault->find('\n') != std::string::npos) abort();
    } else if (!everyRangeWithin(data, size)) {
        abort();
    }
    return 0;
}
