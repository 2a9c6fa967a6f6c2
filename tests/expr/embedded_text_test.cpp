/*
 * Checks how a stored text block is cut at its terminating NUL and split into lines at CR LF, and
 * that the program's catalogue block ends in a NUL that BlockText drops.
 */
#include "expr/embedded_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace varguna {
namespace {

using namespace std::string_view_literals;

// A stored block ends at its NUL; its lines are split at CR LF only.
TEST(EmbeddedText, BlockLinesSplitTheTextBeforeTheNul) {
    const struct {
        std::string_view block;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"a\r\nbb\r\n\r\nc\0"sv, {"a", "bb", "", "c"}},
        {"one\r\n\0after the end\r\n"sv, {"one", ""}},
        {"\0"sv, {""}},
        {""sv, {""}},
        {"lone\nline feed\rand return\0"sv, {"lone\nline feed\rand return"}},
    };
    for (const auto& c : cases) EXPECT_EQ(BlockLines(c.block), c.lines) << c.block;
}

TEST(EmbeddedText, CatalogueBlockEndsAtItsNul) {
    const std::string_view block = CatalogueBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.back(), '\0');
    // Equal sizes show that the first NUL is the block's last byte, so no part of the catalogue
    // sits behind an earlier NUL.
    EXPECT_EQ(BlockText(block).size(), block.size() - 1);
}

}  // namespace
}  // namespace varguna
