// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/PageSetupObject.h"

#include <limits>

#include "automation/AutomationError.h"

namespace pagrin::engine {

namespace {
// xlAutomatic: FirstPageNumber without a stored number.
constexpr int32_t kAutomatic = -4105;
// HEADER and FOOTER hold at most 255 characters.
constexpr qsizetype kMaxHeaderFooterLength = 255;

struct SectionMember {
    const char* name;
    const char* shownName;  // as the window labels the section, for messages
    bool footer;
    QString HeaderFooter::*section;
};

constexpr SectionMember kSections[] = {
    {"LeftHeader", "左ヘッダー", false, &HeaderFooter::left},
    {"CenterHeader", "中央ヘッダー", false, &HeaderFooter::center},
    {"RightHeader", "右ヘッダー", false, &HeaderFooter::right},
    {"LeftFooter", "左フッター", true, &HeaderFooter::left},
    {"CenterFooter", "中央フッター", true, &HeaderFooter::center},
    {"RightFooter", "右フッター", true, &HeaderFooter::right},
};
}  // namespace

PageSetupObject::PageSetupObject(std::shared_ptr<BookState> book, size_t sheet)
    : BookObject(QStringLiteral("PageSetup"), std::move(book)), m_sheet(sheet) {
    for (const SectionMember& member : kSections) {
        const auto parts = [this, member]() -> HeaderFooter& {
            PageSetup& page = this->book().sheet(m_sheet).pageSetup();
            return member.footer ? page.footer : page.header;
        };
        addProperty(
            member.name, [parts, member] { return Variant(parts().*member.section); },
            [this, parts, member](const Variant& value) {
                const QString text = value.toText();
                HeaderFooter& hf = parts();
                if (hf.*member.section == text) return;
                HeaderFooter changed = hf;
                changed.*member.section = text;
                const QString composed = changed.compose();
                if (composed.size() > kMaxHeaderFooterLength)
                    throw AutomationError(
                        QStringLiteral(
                            "「%1」が長すぎます（%2になり、ヘッダー・フッターは %3 文字まで）: %4 のシート「%5」")
                            .arg(QString::fromUtf8(member.shownName))
                            .arg(member.footer ? QStringLiteral("フッター全体で %1 文字").arg(composed.size())
                                               : QStringLiteral("ヘッダー全体で %1 文字").arg(composed.size()))
                            .arg(kMaxHeaderFooterLength)
                            .arg(this->book().path(), this->book().sheet(m_sheet).name()));
                PageSetup& page = this->book().sheet(m_sheet).pageSetup();
                hf = changed;
                (member.footer ? page.footerText : page.headerText) = composed;
            });
    }

    addProperty(
        QStringLiteral("FirstPageNumber"),
        [this] {
            const auto& number = this->book().sheet(m_sheet).pageSetup().firstPageNumber;
            return Variant(number ? int32_t(*number) : kAutomatic);
        },
        [this](const Variant& value) {
            const int32_t number = value.toInt();
            auto& stored = this->book().sheet(m_sheet).pageSetup().firstPageNumber;
            if (number == kAutomatic) {
                stored.reset();
                return;
            }
            if (number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max())
                throw AutomationError(
                    QStringLiteral("先頭ページ番号 %1 は設定できません（-32768 から 32767 まで）").arg(number));
            stored = number;
        });
}

}  // namespace pagrin::engine
