#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin::testing {

// A workbook of tests/data/xls/, the shared .xls fixtures.
inline QString xlsFixture(const char* name) {
    return QStringLiteral(PAGRIN_TEST_DATA "/xls/") + QString::fromUtf8(name);
}

// Any file of tests/data/, by its path there ("xlsx/openpyxl_book.xlsx").
inline QString testData(const char* relative) {
    return QStringLiteral(PAGRIN_TEST_DATA "/") + QString::fromUtf8(relative);
}

}  // namespace pagrin::testing
