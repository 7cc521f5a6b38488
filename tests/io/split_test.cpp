/*
 * Checks split against a table of texts and the fields expected from each.
 */
#include "io/split.h"

#include <gtest/gtest.h>

namespace velmora {

TEST(Split, FieldsFollowStreamGetlineRules) {
    struct row {
        const char* text;
        std::vector<std::string> fields;
    };
    const row rows[] = {
        {"", {}},           {"a", {"a"}},  {"a b c", {"a", "b", "c"}}, {"a  b", {"a", "", "b"}},
        {" a", {"", "a"}},  {"a ", {"a"}}, {"a  ", {"a", ""}},         {" ", {""}},
        {"a\tb", {"a\tb"}},
    };
    // A separator ends a field, so "a " gives one field, while "a  " gives "a" and an empty one.
    for (const row& r : rows) {
        SCOPED_TRACE(std::string("text \"") + r.text + "\"");
        EXPECT_EQ(split(r.text, ' '), r.fields);
    }
    EXPECT_EQ(split("1/2//3", '/'), (std::vector<std::string>{"1", "2", "", "3"}));
}

}  // namespace velmora
