#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <memory>

#include "aids/TfrmHelp.h"
#include "app/TfrmPagrin.h"
#include "tests/support/FakeDesktopServices.h"
#include "tests/support/FakeExcel.h"
#include "tests/support/ScriptedObject.h"
#include "tests/support/TempDir.h"

namespace pagrin::testing {

// The real main window over a scripted spreadsheet application, a temporary settings file
// recorded message boxes and scripted dialogs, and the hidden help window.
class MainWindowFixture {
public:
    MainWindowFixture() {
        excel->set("Visible", true)
            .set("DisplayAlerts", true)
            .set("ScreenUpdating", true)
            .set("Version", "11.0")
            .set("Build", int32_t{8173})
            .set("OperatingSystem", "Linux 6.1 (x86_64)")
            .set("Quit", Variant());
        registry.registerClass("Excel.Application", [this] { return excel; });
    }

    // Starts `fake` in place of the scripted application, answering what start-up reads.
    void useFakeExcel(const FakeExcel& fake) {
        auto app = std::static_pointer_cast<ScriptedObject>(fake.app().toObject());
        app->set("Visible", true).set("DisplayAlerts", true).set("Version", "11.0").set("Build", int32_t{1});
        app->set("OperatingSystem", "Linux").set("Quit", Variant());
        registry.registerClass("Excel.Application", [app] { return app; });
    }

    void writeSettings(const QByteArray& bytes) {
        QFile f(settingsPath());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray settingsBytes() const {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString settingsPath() const { return dir.file(settingsFile); }

    TfrmPagrin& create() {
        TfrmPagrin::Environment env;
        env.registry = &registry;
        env.services = &services;
        env.settingsPath = settingsPath();
        env.exeVersion = "0.0.1.1";
        window = std::make_unique<TfrmPagrin>(env);
        help = std::make_unique<TfrmHelp>();  // as the program entry does, right after the window
        window->setHelpWindow(help.get());
        return *window;
    }
    TfrmPagrin& createAndShow() {
        create().show();
        return *window;
    }

    TempDir dir;
    QString settingsFile = "pagrin.ini";  // relative to dir
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<ScriptedObject> excel = ScriptedObject::create("Excel", log);
    ObjectRegistry registry;
    FakeDesktopServices services;
    std::unique_ptr<TfrmHelp> help;
    std::unique_ptr<TfrmPagrin> window;
};

}  // namespace pagrin::testing
