#include "engine/json_file_preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

namespace zv {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
constexpr int kCrash = JsonFilePreferenceStore::kCrash;

// Halfway between FLT_MAX and 2^128: a double below this in magnitude rounds to a finite float.
constexpr double kFloatOverflowEdge = 0x1.ffffffp127;
constexpr std::uint32_t kDefaultNanBits = 0x7fc00000u;
// Damaged files are numbered; past this many something else is badly wrong and we stop counting.
constexpr int kMaxAsideFiles = 10000;
// A value quoted in a log line is cut at this length so one huge string cannot flood the log.
constexpr std::size_t kMaxQuoted = 60;

std::string error_text(int err) { return std::generic_category().message(err); }

// JSON-style quoting for log lines: keeps keys with newlines or odd bytes on one readable line.
std::string as_json_string(std::string_view text) {
    std::string out = json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
    if (out.size() > kMaxQuoted) out = out.substr(0, kMaxQuoted - 4) + "...\"";
    return out;
}

std::string shown(const json& value) {
    std::string out = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (out.size() > kMaxQuoted) out = out.substr(0, kMaxQuoted - 3) + "...";
    return out;
}

std::string with_article(std::string_view type_name) {
    const bool vowel = !type_name.empty() &&
                       std::string_view("aeiou").find(type_name[0]) != std::string_view::npos;
    return std::string(vowel ? "an " : "a ") + std::string(type_name);
}

// ---- Floats -------------------------------------------------------------------------------------

std::optional<float> narrow_to_float(double d) {
    if (std::isnan(d)) return std::nullopt;
    const double magnitude = std::fabs(d);
    if (magnitude > FLT_MAX) {
        if (magnitude < kFloatOverflowEdge) return d < 0 ? -FLT_MAX : FLT_MAX;
        return std::nullopt;
    }
    return static_cast<float>(d);
}

bool same_bits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Reads a number the way the loader will: to double first (the JSON reader's only float type).
bool reads_back_as(std::string_view text, float f) {
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    auto narrowed = narrow_to_float(d);
    return narrowed && same_bits(*narrowed, f);
}

std::string nan_token(std::uint32_t bits) {
    char hex[9] = {};
    std::to_chars(hex, hex + 8, bits, 16);
    std::string digits(hex);
    return "nan(0x" + std::string(8 - digits.size(), '0') + digits + ")";
}

void append_float(std::string& out, float f) {
    if (std::isnan(f)) {
        out += '"' + nan_token(std::bit_cast<std::uint32_t>(f)) + '"';
        return;
    }
    if (std::isinf(f)) {
        out += f > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    // The shortest digits that give back this float read nicely ("0.8", not
    // "0.800000011920929"). They pass through a double on the way in, so check that reading them
    // that way really lands on the same float; if not, the double's own shortest digits are exact.
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    if (!reads_back_as(std::string_view(buf, end - buf), f)) {
        end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f)).ptr;
    }
    std::string_view text(buf, end - buf);
    out += text;
    // "-0" would read back as the integer 0 and lose its sign; a fraction keeps it a float.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// The string forms of "f" for values JSON numbers cannot hold.
std::optional<float> float_from_token(const std::string& token) {
    if (token == "inf") return std::numeric_limits<float>::infinity();
    if (token == "-inf") return -std::numeric_limits<float>::infinity();
    if (token == "nan") return std::bit_cast<float>(kDefaultNanBits);
    constexpr std::string_view prefix = "nan(0x";
    if (token.size() != prefix.size() + 9 || token.compare(0, prefix.size(), prefix) != 0 ||
        token.back() != ')') {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    const char* first = token.data() + prefix.size();
    auto [end, ec] = std::from_chars(first, first + 8, bits, 16);
    if (ec != std::errc() || end != first + 8) return std::nullopt;
    const float f = std::bit_cast<float>(bits);
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

// ---- Encoding and decoding ----------------------------------------------------------------------

constexpr const char* kExpected = "expected {\"i\": integer} or {\"f\": number}";

// Empty when the value is usable (and stored in `out`), otherwise what is wrong with it.
std::string decode_value(const json& value, PreferenceStore::Value& out) {
    if (!value.is_object()) return with_article(value.type_name()) + ", " + kExpected;
    if (value.size() != 1) {
        if (value.empty()) return std::string("an empty object, ") + kExpected;
        return "an object with " + std::to_string(value.size()) + " members, " + kExpected;
    }
    const auto member = value.begin();
    const json& held = member.value();
    if (member.key() == "i") {
        if (held.is_number_integer()) {
            // Unsigned and signed both land here; compare in the widest type of each.
            const bool fits = held.is_number_unsigned()
                                  ? held.get<std::uint64_t>() <= std::uint64_t{INT32_MAX}
                                  : held.get<std::int64_t>() >= INT32_MIN &&
                                        held.get<std::int64_t>() <= INT32_MAX;
            if (!fits) return "\"i\" is " + shown(held) + ", outside the 32-bit range";
            out = static_cast<std::int32_t>(held.get<std::int64_t>());
            return {};
        }
        return "\"i\" is " + shown(held) + ", not an integer";
    }
    if (member.key() == "f") {
        if (held.is_number()) {
            auto f = narrow_to_float(held.get<double>());
            if (!f) return "\"f\" is " + shown(held) + ", outside the float range";
            out = *f;
            return {};
        }
        if (held.is_string()) {
            if (auto f = float_from_token(held.get_ref<const std::string&>())) {
                out = *f;
                return {};
            }
        }
        return "\"f\" is " + shown(held) + ", not a number, \"inf\", \"-inf\" or \"nan(0x...)\"";
    }
    return "has the unknown tag " + as_json_string(member.key()) + ", " + kExpected;
}

// The DOM reader silently keeps the last of two equal keys. This second, cheap SAX pass over the
// same text finds them so no value is dropped without a word. (nlohmann's parse callback could do
// it in one pass but turns the parse quadratic in the number of entries.)
struct RepeatedKeys {
    std::set<std::string, std::less<>> entries;  // top-level keys seen more than once
    std::set<std::string, std::less<>> tagged;   // entries with a tag given twice inside

    // SAX events, as json::sax_parse calls them. Depth 1 holds the entry keys, depth 2 the tags.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) {
        if (++depth == 2) tags.clear();
        return true;
    }
    bool end_object() {
        --depth;
        return true;
    }
    bool start_array(std::size_t) {
        ++depth;
        return true;
    }
    bool end_array() {
        --depth;
        return true;
    }
    bool key(json::string_t& key) {
        if (depth == 1) {
            current = key;
            if (!seen.insert(key).second) entries.insert(key);
        } else if (depth == 2 && !tags.insert(key).second) {
            tagged.insert(current);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

    int depth = 0;
    std::string current;
    std::set<std::string, std::less<>> seen;
    std::set<std::string, std::less<>> tags;
};

struct Decoded {
    enum class State { good, partial, damaged };
    State state = State::good;
    PreferenceStore::Map entries;
    std::string reason;                 // damaged: why the file as a whole is unusable
    std::vector<std::string> problems;  // partial: one line per bad entry
};

Decoded decode(const std::string& bytes) {
    Decoded result;
    if (bytes.empty()) {
        result.state = Decoded::State::damaged;
        result.reason = "empty, 0 bytes";
        return result;
    }
    json doc;
    try {
        doc = json::parse(bytes);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Keep the reader's own wording but drop its "[json.exception...] parse error at line.."
        const auto colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        result.state = Decoded::State::damaged;
        result.reason = "not valid JSON at byte " + std::to_string(e.byte) + ": " + what;
        return result;
    } catch (const json::exception& e) {
        std::string what = e.what();
        const auto bracket = what.find("] ");
        if (bracket != std::string::npos) what = what.substr(bracket + 2);
        result.state = Decoded::State::damaged;
        result.reason = "not usable JSON: " + what;
        return result;
    }
    if (!doc.is_object()) {
        result.state = Decoded::State::damaged;
        result.reason = with_article(doc.type_name()) + " at the top level, not an object";
        return result;
    }
    RepeatedKeys repeated;
    json::sax_parse(bytes, &repeated);
    for (const auto& [key, value] : doc.get_ref<const json::object_t&>()) {
        if (repeated.tagged.count(key) != 0) {
            result.problems.push_back(as_json_string(key) + ": a tag appears twice in one entry");
            continue;
        }
        PreferenceStore::Value decoded;
        std::string problem = decode_value(value, decoded);
        if (!problem.empty()) {
            result.problems.push_back(as_json_string(key) + ": " + problem);
            continue;
        }
        result.entries.emplace(key, decoded);
        if (repeated.entries.count(key) != 0) {
            result.problems.push_back(as_json_string(key) +
                                      ": appears more than once, the last is used");
        }
    }
    if (result.problems.empty()) return result;
    if (result.entries.empty()) {
        // Nothing at all usable: more likely some other file than our save with a few bad values.
        result.state = Decoded::State::damaged;
        result.reason = "no usable entry (" + result.problems.front() + ")";
        return result;
    }
    result.state = Decoded::State::partial;
    return result;
}

// Empty on success (text filled); otherwise why the entries cannot be written.
std::string encode(const PreferenceStore::Map& entries, std::string& text) {
    text.clear();
    text.reserve(entries.size() * 40 + 4);
    text += "{";
    bool first = true;
    char buf[16];
    for (const auto& [key, value] : entries) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        try {
            text += json(key).dump();
        } catch (const json::exception&) {
            // JSON can only hold UTF-8; refusing the save keeps the previous file intact.
            return "the key " + as_json_string(key) + " is not valid UTF-8";
        }
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            text += ": {\"i\": ";
            text.append(buf, std::to_chars(buf, buf + sizeof buf, *i).ptr);
        } else {
            text += ": {\"f\": ";
            append_float(text, std::get<float>(value));
        }
        text += "}";
    }
    text += first ? "}\n" : "\n}\n";
    return {};
}

// ---- Files --------------------------------------------------------------------------------------

struct FileRead {
    enum class State { missing, read, unreadable };
    State state = State::missing;
    std::string bytes;
    int error = 0;
};

FileRead read_whole_file(const fs::path& file) {
    FileRead result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        // ENOTDIR: a file sits where a folder on the way should be, so there is no file to read.
        const bool missing = result.error == ENOENT || result.error == ENOTDIR;
        result.state = missing ? FileRead::State::missing : FileRead::State::unreadable;
        return result;
    }
    struct stat st {};
    const bool stat_ok = ::fstat(fd, &st) == 0;
    if (!stat_ok || !S_ISREG(st.st_mode)) {
        result.error = !stat_ok ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        result.state = FileRead::State::unreadable;
        ::close(fd);
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            result.bytes.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.error = errno;
            result.state = FileRead::State::unreadable;
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.state = FileRead::State::read;
    return result;
}

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Creates `file` (which must not exist) holding `bytes`, and fsyncs it. `before_sync` may stop or
// fail the sync for tests. Returns 0, an errno value, or kCrash. Plain write() has no user-space
// buffer, so once it returns everything is with the kernel and fsync() takes it to the disk.
int write_new_file(const fs::path& file, std::string_view bytes,
                   const std::function<int()>& before_sync) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int err = write_all(fd, bytes);
    if (err == 0) err = before_sync();
    if (err == kCrash) {
        ::close(fd);
        return kCrash;
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

int sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

fs::path folder_of(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// mkdir -p, syncing each parent that gains a folder so a fresh install survives a power cut.
int make_folder(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder) {
        if (const int err = make_folder(parent)) return err;
    }
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    sync_folder(folder_of(folder));
    return 0;
}

void remove_file(const fs::path& file) { ::unlink(file.c_str()); }

// Errors from link() that only mean "this file system has no hard links".
bool links_unsupported(int err) {
    return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EMLINK || err == ENOSYS;
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

struct Aside {
    fs::path where;  // empty when keeping it failed
    int error = 0;
    bool already = false;  // an identical copy was kept earlier
};

// Keeps the file at `file` under the first free name file.damaged-N, never replacing one that
// exists; with `move` the original name is then freed. `bytes` is the content if it could be read
// (used to spot an identical earlier copy and to copy where hard links are missing).
Aside keep_aside(const fs::path& file, const std::string* bytes, bool move) {
    Aside result;
    for (int n = 1; n <= kMaxAsideFiles; ++n) {
        const fs::path aside = with_suffix(file, ".damaged-" + std::to_string(n));
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) {
            // The same damage seen again (the player restarted without saving): one copy is enough.
            if (bytes != nullptr) {
                FileRead earlier = read_whole_file(aside);
                if (earlier.state == FileRead::State::read && earlier.bytes == *bytes) {
                    if (move) remove_file(file);
                    result.where = aside;
                    result.already = true;
                    return result;
                }
            }
            continue;
        }
        int err = ::link(file.c_str(), aside.c_str()) == 0 ? 0 : errno;
        if (err != 0 && links_unsupported(err) && bytes != nullptr) {
            err = write_new_file(aside, *bytes, [] { return 0; });
        }
        if (err == EEXIST) continue;  // appeared meanwhile; take the next number
        if (err != 0) {
            result.error = err;
            return result;
        }
        if (move) remove_file(file);
        result.where = aside;
        return result;
    }
    result.error = EEXIST;
    return result;
}

std::string aside_note(const Aside& aside, bool moved) {
    if (aside.where.empty()) {
        return std::string("could not ") + (moved ? "move it aside" : "keep a copy") + " (" +
               error_text(aside.error) + ")";
    }
    if (aside.already) return "it is already kept as " + aside.where.string();
    return std::string(moved ? "moved it to " : "kept a copy as ") + aside.where.string();
}

std::string problems_note(const std::vector<std::string>& problems) {
    std::string out = std::to_string(problems.size()) +
                      (problems.size() == 1 ? " bad entry (" : " bad entries (");
    constexpr std::size_t kShown = 3;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
        if (i > 0) out += "; ";
        out += problems[i];
    }
    if (problems.size() > kShown) {
        out += "; and " + std::to_string(problems.size() - kShown) + " more";
    }
    return out + ")";
}

// What one candidate file (main or backup) turned out to be.
struct Candidate {
    FileRead file;
    Decoded decoded;
    bool usable() const {
        return file.state == FileRead::State::read && decoded.state != Decoded::State::damaged;
    }
    // `also` (" too") goes before the details in brackets.
    std::string damage(std::string_view also = "") const {
        if (file.state == FileRead::State::unreadable) {
            return "cannot be read" + std::string(also) + " (" + error_text(file.error) + ")";
        }
        return "is damaged" + std::string(also) + " (" + decoded.reason + ")";
    }
};

Candidate examine(const fs::path& file) {
    Candidate c;
    c.file = read_whole_file(file);
    if (c.file.state == FileRead::State::read) c.decoded = decode(c.file.bytes);
    return c;
}

const std::string* known_bytes(const Candidate& c) {
    return c.file.state == FileRead::State::read ? &c.file.bytes : nullptr;
}

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(std::filesystem::path path, Log& log)
    : path_(std::move(path)), log_(log) {
    load();
}

std::filesystem::path JsonFilePreferenceStore::default_path() {
    const fs::path tail = fs::path("zorvant") / "prefs.json";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / tail;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / tail;
    return tail;
}

std::filesystem::path JsonFilePreferenceStore::backup_path() const {
    return with_suffix(path_, ".bak");
}

std::optional<JsonFilePreferenceStore::FileStamp> JsonFilePreferenceStore::stamp_of(
    const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modified_ns =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

void JsonFilePreferenceStore::load() {
    entries_.clear();
    verified_main_.reset();
    const fs::path backup = backup_path();
    std::vector<std::string> notes;  // joined into the one log line
    bool changed_folder = false;

    Candidate main = examine(path_);
    if (main.usable()) {
        entries_ = std::move(main.decoded.entries);
        verified_main_ = stamp_of(path_);
        if (main.decoded.state == Decoded::State::good) return;
        const Aside aside = keep_aside(path_, &main.file.bytes, false);
        changed_folder = !aside.where.empty() && !aside.already;
        log_.write("prefs: " + path_.string() + " has " + problems_note(main.decoded.problems) +
                   (main.decoded.problems.size() == 1 ? "; skipped it" : "; skipped them") +
                   " and kept the other " + std::to_string(entries_.size()) + "; " +
                   aside_note(aside, false));
        if (changed_folder) sync_folder(folder_of(path_));
        return;
    }

    const bool main_missing = main.file.state == FileRead::State::missing;
    if (!main_missing) {
        // Moved, not copied: a damaged file left at the main name would become the backup on the
        // next save and push out the good one.
        const Aside aside = keep_aside(path_, known_bytes(main), true);
        changed_folder = !aside.where.empty();
        notes.push_back(path_.string() + " " + main.damage());
        notes.push_back(aside_note(aside, true));
    }

    Candidate bak = examine(backup);
    if (bak.file.state == FileRead::State::missing) {
        if (main_missing) return;  // first run
        notes.push_back("there is no backup, starting with empty preferences");
    } else if (bak.usable()) {
        entries_ = std::move(bak.decoded.entries);
        if (main_missing) notes.push_back(path_.string() + " is missing");
        notes.push_back("using the backup " + backup.string());
        if (bak.decoded.state == Decoded::State::partial) {
            const Aside aside = keep_aside(backup, &bak.file.bytes, false);
            changed_folder = changed_folder || (!aside.where.empty() && !aside.already);
            notes.back() += ", which has " + problems_note(bak.decoded.problems) + " skipped";
            notes.push_back(aside_note(aside, false));
        }
    } else {
        // A damaged backup is moved aside too: the next save would otherwise replace it unseen.
        const Aside aside = keep_aside(backup, known_bytes(bak), true);
        changed_folder = changed_folder || !aside.where.empty();
        notes.push_back((main_missing ? path_.string() + " is missing and the backup "
                                      : std::string("the backup ")) +
                        backup.string() + " " + bak.damage(main_missing ? "" : " too"));
        notes.push_back(aside_note(aside, true));
        notes.push_back("starting with empty preferences");
    }

    std::string line = "prefs: ";
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) line += "; ";
        line += notes[i];
    }
    log_.write(line);
    if (changed_folder) sync_folder(folder_of(path_));
}

int JsonFilePreferenceStore::step_fault(SaveStep step) const {
    return step_hook_ ? step_hook_(step) : 0;
}

bool JsonFilePreferenceStore::save() {
    const fs::path folder = folder_of(path_);
    const fs::path temp = with_suffix(path_, ".tmp");
    const fs::path backup = backup_path();
    const fs::path backup_temp = with_suffix(path_, ".bak.tmp");
    std::string note;  // something found on the way that the log line must also mention
    auto fail = [&](const std::string& what) {
        log_.write("prefs: could not save " + path_.string() + ": " + what +
                   "; the previous save is unchanged" + (note.empty() ? "" : "; " + note));
        return false;
    };
    auto fail_io = [&](const std::string& what, int err) {
        return fail(what + " (" + error_text(err) + ")");
    };

    std::string text;
    if (std::string problem = encode(entries_, text); !problem.empty()) return fail(problem);

    int err = step_fault(SaveStep::create_folder);
    if (err == kCrash) return false;
    if (err == 0) err = make_folder(folder);
    if (err != 0) return fail_io("cannot create the folder " + folder.string(), err);

    err = step_fault(SaveStep::write_temp);
    if (err == kCrash) return false;
    if (err == 0) {
        remove_file(temp);  // left by a save that was cut off
        err = write_new_file(temp, text, [&] { return step_fault(SaveStep::sync_temp); });
        if (err == kCrash) return false;
    }
    if (err != 0) {
        remove_file(temp);
        return fail_io("cannot write " + temp.string(), err);
    }

    // The file about to be replaced becomes the backup, unless it is damaged: then it is moved
    // aside and the backup we have (likely the one loaded) stays as it is.
    const auto stamp = stamp_of(path_);
    const bool known_sound = stamp && verified_main_ && *stamp == *verified_main_;
    Candidate current;
    bool current_exists = true;
    if (!known_sound) {
        current = examine(path_);
        current_exists = current.file.state != FileRead::State::missing;
    }
    if (current_exists && !known_sound && !current.usable()) {
        current_exists = false;
        const Aside aside = keep_aside(path_, known_bytes(current), true);
        if (aside.where.empty()) {
            remove_file(temp);
            return fail(path_.string() + " " + current.damage() + " and " +
                        aside_note(aside, true));
        }
        const bool have_backup = ::access(backup.c_str(), F_OK) == 0;
        note = "found " + path_.string() + " " + current.damage() + "; " + aside_note(aside, true) +
               (have_backup ? "; the backup " + backup.string() + " is kept as it was"
                            : std::string("; there is no backup"));
    }
    if (current_exists) {
        remove_file(backup_temp);
        err = step_fault(SaveStep::link_backup);
        if (err == kCrash) return false;
        if (err == 0 && ::link(path_.c_str(), backup_temp.c_str()) != 0) err = errno;
        if (err != 0 && links_unsupported(err)) {
            err = step_fault(SaveStep::copy_backup);
            if (err == kCrash) return false;
            if (err == 0 && current.file.state != FileRead::State::read) {
                current.file = read_whole_file(path_);
                if (current.file.state != FileRead::State::read) err = current.file.error;
            }
            if (err == 0) err = write_new_file(backup_temp, current.file.bytes, [] { return 0; });
        }
        if (err == 0) {
            err = step_fault(SaveStep::replace_backup);
            if (err == kCrash) return false;
            if (err == 0 && ::rename(backup_temp.c_str(), backup.c_str()) != 0) err = errno;
            // After a save cut off just before replace_main, the backup already is the current
            // file; rename() between two links to one file does nothing and leaves the temp name.
            if (err == 0) remove_file(backup_temp);
        }
        if (err != 0) {
            remove_file(backup_temp);
            remove_file(temp);
            return fail_io("cannot keep the backup " + backup.string(), err);
        }
    }

    err = step_fault(SaveStep::replace_main);
    if (err == kCrash) return false;
    if (err == 0 && ::rename(temp.c_str(), path_.c_str()) != 0) err = errno;
    if (err != 0) {
        remove_file(temp);
        return fail_io("cannot replace it with " + temp.string(), err);
    }

    err = step_fault(SaveStep::sync_folder);
    if (err == kCrash) return false;
    if (err == 0) err = sync_folder(folder);
    if (err != 0) {
        log_.write("prefs: saved " + path_.string() + " but could not flush the folder " +
                   folder.string() + " to disk (" + error_text(err) +
                   "); the save may not survive a power cut" + (note.empty() ? "" : "; " + note));
        return false;
    }

    verified_main_ = stamp_of(path_);
    ++save_count_;
    if (!note.empty()) log_.write("prefs: saved " + path_.string() + "; " + note);
    return true;
}

}  // namespace zv
