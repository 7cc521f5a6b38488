/*
 * Pins fileExtension to the text after the last dot, case kept, using a table of paths.
 */
#include "io/file_extension.h"

#include <gtest/gtest.h>

namespace velmora {

TEST(FileExtension, TextAfterTheLastDot) {
    struct row {
        const char* path;
        const char* extension;
    };
    // Directory separators get no special treatment, hence "c/model"; a missing or final dot gives
    // an empty extension.
    const row rows[] = {
        {"model.obj", "obj"},
        {"part.final.obj", "obj"},
        {"a/b.c/model", "c/model"},
        {"model.", ""},
        {"model", ""},
        {"", ""},
        {".nurbs", "nurbs"},
        {"x.OBJ", "OBJ"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(fileExtension(r.path), r.extension);
    }
}

}  // namespace velmora
