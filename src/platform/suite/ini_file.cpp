#include "platform/suite/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/suite/file_read.h"
#include "platform/suite/text_util.h"

namespace vtl::suite {

namespace {

bool isComment(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

}  // namespace

bool IniFile::parseUnlocked(const std::string& content) {
    lines_.clear();
    crlf_ = false;
    std::size_t start = 0;
    std::string current;  // the section the lines belong to
    while (start < content.size()) {
        auto nl = content.find('\n', start);
        std::string raw = content.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        start = nl == std::string::npos ? content.size() : nl + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
            crlf_ = true;
        }
        Line line;
        line.raw = raw;
        std::string_view t = trimmed(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']' && !trimmed(t.substr(1, t.size() - 2)).empty()) {
            line.kind = LineKind::Section;
            line.name = std::string(trimmed(t.substr(1, t.size() - 2)));
        } else if (!t.empty() && !isComment(t) && t.front() != '[') {
            auto eq = t.find('=');
            if (eq != std::string_view::npos && !trimmed(t.substr(0, eq)).empty()) {
                line.kind = LineKind::Entry;
                line.name = std::string(trimmed(t.substr(0, eq)));
                line.value = std::string(trimmed(t.substr(eq + 1)));
            }
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

bool IniFile::readUnlocked() {
    lines_.clear();
    lastError_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec) && !ec) return true;  // no file yet: every entry at its default
    std::string why;
    const std::optional<std::string> content = readRegularFile(path_, &why);
    if (!content) {
        lastError_ = path_ + ": " + why;
        return false;
    }
    return parseUnlocked(*content);
}

bool IniFile::open(const std::string& path) {
    std::lock_guard lock(m_);
    path_ = path;
    open_ = true;
    return readUnlocked();
}

bool IniFile::reload() {
    std::lock_guard lock(m_);
    if (!open_) return false;
    return readUnlocked();
}

void IniFile::close() {
    std::lock_guard lock(m_);
    open_ = false;
    path_.clear();
    lines_.clear();
}

std::string IniFile::path() const {
    std::lock_guard lock(m_);
    return path_;
}

bool IniFile::isOpen() const {
    std::lock_guard lock(m_);
    return open_;
}

void IniFile::parse(const std::string& content) {
    std::lock_guard lock(m_);
    parseUnlocked(content);
}

long IniFile::findSection(const std::string& section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == LineKind::Section && equalNoCase(lines_[i].name, section)) return static_cast<long>(i);
    return -1;
}

long IniFile::findEntry(const std::string& section, const std::string& entry) const {
    std::string current;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.kind == LineKind::Section) current = l.name;
        else if (l.kind == LineKind::Entry && equalNoCase(current, section) && equalNoCase(l.name, entry))
            return static_cast<long>(i);
    }
    return -1;
}

std::size_t IniFile::sectionEnd(long header) const {
    std::size_t i = static_cast<std::size_t>(header + 1);
    while (i < lines_.size() && lines_[i].kind != LineKind::Section) ++i;
    return i;
}

std::optional<std::string> IniFile::get(const std::string& section, const std::string& entry) const {
    std::lock_guard lock(m_);
    long i = findEntry(section, entry);
    if (i < 0) return std::nullopt;
    return lines_[static_cast<std::size_t>(i)].value;
}

std::string IniFile::get(const std::string& section, const std::string& entry, const std::string& fallback) const {
    auto v = get(section, entry);
    return v ? *v : fallback;
}

std::int64_t IniFile::getInt(const std::string& section, const std::string& entry, std::int64_t fallback) const {
    auto v = get(section, entry);
    if (!v) return fallback;
    std::string_view s = *v;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return fallback;
    return n;
}

bool IniFile::storableUnlocked(const std::string& section, const std::string& entry, const std::string& value) {
    auto refuse = [&](const char* why) {
        lastError_ = (path_.empty() ? std::string("settings") : path_) + ": " + why;
        return false;
    };
    auto breaks = [](std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; };
    if (breaks(section) || breaks(entry) || breaks(value)) return refuse("a setting cannot hold a line break");
    if (trimmed(section) != section) return refuse("a section name cannot begin or end with a blank");
    if (entry.empty() || trimmed(entry) != entry) return refuse("an entry name cannot be blank, nor begin or end with one");
    if (entry.find('=') != std::string::npos || isComment(entry) || entry.front() == '[')
        return refuse("an entry name cannot hold \"=\" nor begin with \";\", \"#\" or \"[\"");
    return true;
}

void IniFile::setUnlocked(const std::string& section, const std::string& entry, const std::string& value) {
    Line line;
    line.kind = LineKind::Entry;
    line.value = std::string(trimmed(value));
    long at = findEntry(section, entry);
    if (at >= 0) {
        Line& old = lines_[static_cast<std::size_t>(at)];
        old.value = line.value;
        old.raw = old.name + "=" + old.value;  // the name keeps the spelling the file had
        return;
    }
    line.name = entry;
    line.raw = entry + "=" + line.value;
    long header = section.empty() ? -1 : findSection(section);
    if (section.empty() || header >= 0) {
        // After the section's last entry, so comments and blank lines
        // that close the section stay below it.
        std::size_t end = sectionEnd(header);
        std::size_t pos = static_cast<std::size_t>(header + 1);
        for (std::size_t i = pos; i < end; ++i)
            if (lines_[i].kind == LineKind::Entry) pos = i + 1;
        lines_.insert(lines_.begin() + static_cast<long>(pos), std::move(line));
    } else {
        if (!lines_.empty() && !trimmed(lines_.back().raw).empty()) lines_.push_back(Line{});
        Line head;
        head.kind = LineKind::Section;
        head.name = section;
        head.raw = "[" + section + "]";
        lines_.push_back(std::move(head));
        lines_.push_back(std::move(line));
    }
}

bool IniFile::set(const std::string& section, const std::string& entry, const std::string& value) {
    std::lock_guard lock(m_);
    if (!storableUnlocked(section, entry, value)) return false;
    setUnlocked(section, entry, value);
    return !open_ || writeUnlocked(nullptr);
}

bool IniFile::set(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::lock_guard lock(m_);
    for (const auto& [entry, value] : entries)
        if (!storableUnlocked(section, entry, value)) return false;
    for (const auto& [entry, value] : entries) setUnlocked(section, entry, value);
    return !open_ || writeUnlocked(nullptr);
}

bool IniFile::setInt(const std::string& section, const std::string& entry, std::int64_t value) {
    return set(section, entry, std::to_string(value));
}

bool IniFile::remove(const std::string& section, const std::string& entry) {
    std::lock_guard lock(m_);
    long at = findEntry(section, entry);
    if (at < 0) return true;
    lines_.erase(lines_.begin() + at);
    return !open_ || writeUnlocked(nullptr);
}

bool IniFile::removeSection(const std::string& section) {
    std::lock_guard lock(m_);
    long header = findSection(section);
    if (header < 0) return true;
    lines_.erase(lines_.begin() + header, lines_.begin() + static_cast<long>(sectionEnd(header)));
    return !open_ || writeUnlocked(nullptr);
}

std::vector<std::string> IniFile::sections() const {
    std::lock_guard lock(m_);
    std::vector<std::string> out;
    for (const Line& l : lines_) {
        if (l.kind != LineKind::Section) continue;
        bool seen = false;
        for (const auto& s : out) seen = seen || equalNoCase(s, l.name);
        if (!seen) out.push_back(l.name);
    }
    return out;
}

std::vector<std::string> IniFile::entries(const std::string& section) const {
    std::lock_guard lock(m_);
    std::vector<std::string> out;
    std::string current;
    for (const Line& l : lines_) {
        if (l.kind == LineKind::Section) current = l.name;
        else if (l.kind == LineKind::Entry && equalNoCase(current, section)) {
            bool seen = false;
            for (const auto& e : out) seen = seen || equalNoCase(e, l.name);
            if (!seen) out.push_back(l.name);
        }
    }
    return out;
}

std::string IniFile::textUnlocked() const {
    std::string out;
    const char* eol = crlf_ ? "\r\n" : "\n";
    for (const Line& l : lines_) {
        out += l.raw;
        out += eol;
    }
    return out;
}

std::string IniFile::text() const {
    std::lock_guard lock(m_);
    return textUnlocked();
}

bool IniFile::writeUnlocked(std::string* error) {
    auto fail = [&](const std::string& what) {
        lastError_ = path_ + ": " + what;
        if (error) *error = lastError_;
        return false;
    };
    if (path_.empty()) return fail("no settings file is bound");
    static std::atomic<unsigned> serial{0};
    const std::string tmp = path_ + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    // A secret is never readable by others, not even for the moment
    // before the file takes its name; any other file keeps its permissions.
    const bool secret = holdsSecretUnlocked();
    struct stat old {};
    const bool existed = ::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, secret ? 0600 : 0644);
    if (fd < 0) return fail(std::strerror(errno));
    if (secret ? ::fchmod(fd, 0600) != 0 : existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    const std::string content = textUnlocked();
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(why);
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    std::string why = synced ? "" : std::strerror(errno);
    if (::close(fd) != 0 && synced) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(tmp.c_str());
        return fail(why);
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    lastError_.clear();
    return true;
}

namespace {

// A value that carries a password of its own: a server address with one
// ("postgresql://user:secret@host/db") or a "password=" parameter.
bool carriesPassword(std::string_view value) {
    const std::string v = lowered(value);
    if (v.find("password=") != std::string::npos) return true;
    const auto scheme = v.find("://");
    if (scheme == std::string::npos) return false;
    const auto start = scheme + 3;
    const auto end = v.find_first_of("/?#", start);
    const std::string_view authority = std::string_view(v).substr(start, end == std::string::npos ? v.npos : end - start);
    const auto at = authority.rfind('@');
    return at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos;
}

}  // namespace

bool IniFile::holdsSecretUnlocked() const {
    for (const Line& l : lines_)
        if (l.kind == LineKind::Entry &&
            (lowered(l.name).find("password") != std::string::npos || carriesPassword(l.value)))
            return true;
    return false;
}

bool IniFile::save(std::string* error) {
    std::lock_guard lock(m_);
    return writeUnlocked(error);
}

std::string IniFile::lastError() const {
    std::lock_guard lock(m_);
    return lastError_;
}

}  // namespace vtl::suite
