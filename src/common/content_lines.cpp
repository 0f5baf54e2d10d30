#include "common/content_lines.h"

namespace tw {

namespace {

// A folded line is its space and a piece: 75 octets, the most a line may hold.
constexpr size_t PIECE_OCTETS = 74;

bool insideCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the piece of line that starts at from ends; line goes on beyond a whole piece.
size_t pieceEnd(std::string_view line, size_t from) {
    for (size_t at = from + PIECE_OCTETS - 1; at > from; --at)
        if (line[at] == ' ' || line[at] == ':' || line[at] == ';') return at + 1;
    size_t end = from + PIECE_OCTETS;
    while (end > from + 1 && insideCharacter(line[end])) --end;
    return end;
}

void appendFolded(std::string& out, std::string_view line) {
    size_t from = 0;
    while (line.size() - from > PIECE_OCTETS) {
        const size_t end = pieceEnd(line, from);
        out.append(line.substr(from, end - from));
        out += "\r\n ";
        from = end;
    }
    out.append(line.substr(from));
    out += "\r\n";
}

std::string unfolded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t kept = 0;
    for (size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        if (at + 2 == text.size() || (text[at + 2] != ' ' && text[at + 2] != '\t')) continue;
        out.append(text.substr(kept, at - kept));
        kept = at + 3;
    }
    out.append(text.substr(kept));
    return out;
}

}  // namespace

std::string refoldContentLines(std::string_view text) {
    const std::string lines = unfolded(text);
    std::string out;
    out.reserve(lines.size() + lines.size() / 32);
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find("\r\n", at);
        if (end == std::string::npos) end = lines.size();
        appendFolded(out, std::string_view(lines).substr(at, end - at));
        at = end + 2;
    }
    return out;
}

}  // namespace tw
