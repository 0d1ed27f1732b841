// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "worklist/WorkbookPath.h"

using namespace pagrin;

TEST(WorkbookPathTest, SplitsAtTheLastSlashAndJoinsBackToTheChosenPath) {
    struct Case {
        const char* fault;
        QString path, folder, name;
    };
    const Case cases[] = {
        {"plain path split wrongly", "/home/u/book.xls", "/home/u/", "book.xls"},
        // 表 and ソ end in byte 0x5C in Shift-JIS; only a real separator may split.
        {"kanji ending in 0x5C taken for a separator", "/data/表/ソフト.xls", "/data/表/", "ソフト.xls"},
        {"blanks in folder or name lost", "/my docs/ 月次 報告 .xls", "/my docs/", " 月次 報告 .xls"},
        {"backslash in a Linux name taken for a separator", "/a/b\\c.xls", "/a/", "b\\c.xls"},
        {"file in the root folder", "/root.xls", "/", "root.xls"},
        {"name without folder", "bare.xls", "", "bare.xls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const WorkbookPath p = WorkbookPath::split(c.path);
        EXPECT_EQ(p.folder, c.folder);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.joined(), c.path);
    }
}
