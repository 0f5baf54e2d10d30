#include "console/printer.h"

#include <csignal>

namespace tw {

Printer::Printer(std::string destination) : destination_(std::move(destination)) {}

Printer::~Printer() {
    close();
}

bool Printer::open() {
    if (file_) return true;
    failed_ = false;
    col_ = 1;
    if (destination_.empty()) {
        failed_ = true;
        return false;
    }
    if (destination_[0] == '|') {
        // The command is the user's own setting, run by the shell like any print command.
        std::string command = destination_.substr(1);
        if (command.empty()) {
            failed_ = true;
            return false;
        }
        // A command that exits early must not kill the program with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        file_ = popen(command.c_str(), "w");
        pipe_ = true;
    } else {
        file_ = std::fopen(destination_.c_str(), "ab");
        pipe_ = false;
    }
    if (!file_) failed_ = true;
    return file_ != nullptr;
}

void Printer::print(std::string_view text) {
    if (!file_) {
        failed_ = true;
        return;
    }
    for (char c : text) {
        if (std::fputc(c, file_) == EOF) failed_ = true;
        ++col_;
    }
}

void Printer::atColumn(int col) {
    if (col < 1) col = 1;
    if (col_ > col) lineEnd();
    while (col_ < col) print(" ");
}

void Printer::lineEnd() {
    print("\n");
    col_ = 1;
}

bool Printer::close() {
    if (!file_) return !failed_;
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    int rc = pipe_ ? pclose(file_) : std::fclose(file_);
    if (rc != 0) ok = false;
    file_ = nullptr;
    if (!ok) failed_ = true;
    return ok;
}

}  // namespace tw
