#include "modules/module_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "modules/module_image.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

using ModuleEntry = const void* (*)(const char* programVersion);

// Never a search path, an environment variable or the working directory: only what lies
// beside this very program may run inside it.
fs::path modulePath(const std::string& file) {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw ModuleUnavailable(
            "cannot find the program's own place for its modules "
            "(/proc/self/exe): " +
            ec.message());
    const fs::path beside = program.parent_path() / file;
    if (fs::exists(beside, ec)) return beside;
    const fs::path installed = program.parent_path().parent_path() / "lib" / "tidewatch" / file;
    if (fs::exists(installed, ec)) return installed;
    throw ModuleUnavailable("the module " + file + " is missing: it belongs beside the program (" +
                            program.parent_path().string() + ") or in " +
                            installed.parent_path().string());
}

// Never blocks: a pipe in the module's place is refused by the check, not waited on.
class OpenFile {
  public:
    explicit OpenFile(const fs::path& path)
        : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile() {
        if (fd_ >= 0) close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    // Left open for good.
    void keep() { fd_ = -1; }

  private:
    int fd_;
};

// The file checked is the file loaded: the loader opens it again through the descriptor the
// check read, so that no other file can take its name in between. The descriptor stays open
// with the module: the loader knows a loaded object by its name, and a later module opened on
// the same number would be taken for this one.
void* openModule(const fs::path& path) {
    const std::string cannot = "cannot load the module " + path.string() + ": ";
    OpenFile file(path);
    if (file.fd() < 0) throw ModuleUnavailable(cannot + std::strerror(errno));
    if (const auto fault = moduleImageFault(file.fd())) throw ModuleUnavailable(cannot + *fault);
    const std::string byDescriptor = "/proc/self/fd/" + std::to_string(file.fd());
    // Loaded for good: the module's code runs at exit (the terminal's restoring) too.
    void* handle = dlopen(byDescriptor.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
        file.keep();
        return handle;
    }
    std::string error = dlerror();
    for (size_t at = 0; (at = error.find(byDescriptor, at)) != std::string::npos;
         at += path.string().size())
        error.replace(at, byDescriptor.size(), path.string());
    throw ModuleUnavailable(cannot + error);
}

}  // namespace

const void* loadModule(const std::string& name) {
    const fs::path path = modulePath("tidewatch-" + name + ".so");
    void* handle = openModule(path);
    const std::string symbol = "tidewatch_" + name + "_module";
    const auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, symbol.c_str()));
    if (!entry) throw ModuleUnavailable(path.string() + " is not the " + name + " module");
    const void* module = entry(TIDEWATCH_VERSION);
    if (!module)
        throw ModuleUnavailable("the module " + path.string() +
                                " belongs to another version of tidewatch than " TIDEWATCH_VERSION);
    return module;
}

}  // namespace tw
