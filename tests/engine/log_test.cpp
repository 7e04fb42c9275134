/*
 * Checks that log lines survive until a sink takes them and that every line handed on is valid
 * UTF-8. Lines written with no sink attached wait inside the log; attaching a sink delivers them
 * once, in order. Bytes that are not UTF-8 come out as \xNN text, the same at the sink and in the
 * recent lines. The table at the end checks the index on which that escaping depends.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text_utf8.h"

namespace zv {
namespace {

TEST(Log, LinesWrittenBeforeTheSinkReachItOnceWhenItIsAttached) {
    // What the save's loader finds comes before the app has set up its output.
    Log log;
    log.write("prefs: found something");
    std::vector<std::string> seen;
    log.set_sink([&](std::string_view line) { seen.emplace_back(line); });
    log.write("later");
    EXPECT_EQ(seen, (std::vector<std::string>{"prefs: found something", "later"}));
    log.set_sink(nullptr);
    log.write("while detached");
    std::vector<std::string> second;
    log.set_sink([&](std::string_view line) { second.emplace_back(line); });
    EXPECT_EQ(second, std::vector<std::string>{"while detached"}) << "each line once";
}

TEST(Log, EveryLineIsUtf8WithBadBytesShown) {
    Log log;
    std::string seen;
    log.set_sink([&](std::string_view line) { seen = line; });
    // \xc3 announces a two-byte character, but the 0x28 after it is a plain '(', so only the first
    // byte is escaped and the parenthesis stays.
    log.write("key \"Mon\xff\" \xc3\x28 \xed\xa0\x80 \xf4\x90\x80\x80 ok \xd0\x9a");
    EXPECT_EQ(seen, "key \"Mon\\xFF\" \\xC3( \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80 ok \xd0\x9a");
    EXPECT_TRUE(is_valid_utf8(seen));
    EXPECT_EQ(log.recent().back(), seen);
}

TEST(TextUtf8, FindsTheFirstByteThatIsNotPartOfACharacter) {
    const struct {
        std::string text;
        // Index of the first offending byte, npos when there is none. A character cut short counts
        // from its lead byte, hence 2 for "ok" followed by two bytes of three.
        std::size_t bad;
    } cases[] = {
        {"plain", std::string::npos},
        {"\xd0\x9a\xd0\xb0\xd0\xbc\xd0\xb0\xd0\xb7", std::string::npos},  // Камаз
        {"\xf0\x9f\x9a\x9a", std::string::npos},                          // a truck, 4 bytes
        {"ab\x80", 2},                                                    // a lone continuation
        {"a\xc0\xaf", 1},                                                 // overlong '/'
        {"\xe0\x80\xaf", 0},                                              // overlong, 3 bytes
        {"x\xed\xa0\x80", 1},                                             // a surrogate
        {"\xf4\x90\x80\x80", 0},                                          // past U+10FFFF
        {"ok\xe2\x82", 2},                                                // cut short
        {std::string("nul\0ok", 6), std::string::npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(first_invalid_utf8(c.text), c.bad) << escape_invalid_utf8(c.text);
}

}  // namespace
}  // namespace zv
