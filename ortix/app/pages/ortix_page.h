#pragma once

// What every page of the Ortix main window has in common: what the window gives it (the user
// interface, the shared station, the shared file dialogs), the guard its handlers run under, and
// the signals by which it tells the window what a page cannot do by itself (show a page, note a
// file or a warning in the status bar). A page owns its controls privately; other pages and the
// window reach it only through its public handlers, its small public methods and these signals.

#include "platform/qt/handler.h"
#include "platform/qt/user_interface.h"

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace ortix {

class StationDocument;

// Given by the window to each page; every reference outlives the pages.
struct PageContext {
    platform::qt::UserInterface& ui;
    StationDocument& station;
    // The window's shared open and save dialogs ("ApriFile", "SalvaFile"): each command sets
    // their extension, filter and title before it shows them.
    platform::qt::FileDialog& openDialog;
    platform::qt::FileDialog& saveDialog;
};

class OrtixPage : public QWidget {
    Q_OBJECT

  public:
    // name is the page's object name (compePag, LibPag, ...).
    OrtixPage(const PageContext& context, const char* name, QWidget* parent);

    // The page has just become the current one ("PageControl1Change"): it refreshes or resets
    // what it owns. Nothing by default.
    virtual void Activate() {}

    // Runs one of the page's handlers as the window's event loop does: an error shows in its box
    // and stops the handler. Example: page->Handle(&AdjustmentPage::Button1Click).
    template <typename Page>
    void Handle(void (Page::*handler)()) {
        auto* page = static_cast<Page*>(this);
        platform::qt::RunHandler(context_.ui, [page, handler] { (page->*handler)(); });
    }

  Q_SIGNALS:
    // Something was loaded into the page: the window shows it.
    void ShowRequested();
    // The page wrote its result into the station ("Trasferisci"): the window shows the main page.
    void Transferred();
    // A file was loaded or saved: the status bar names it and it joins the recent files.
    void FileUsed(const QString& path);
    // A warning that does not stop the work, for the status bar; empty takes it away.
    void WarningReported(const QString& warning);
    // What the page just did, for the status bar ("Trasferiti 6 punti noti ...").
    void StatusReported(const QString& text);

  protected:
    // A click of the button runs the handler under the guard.
    template <typename Page>
    void OnClick(QPushButton* button, void (Page::*handler)()) {
        ConnectClick(button, [this, handler] { Handle(handler); });
    }

    // A result of the page that its inputs no longer give (another point chosen, or a
    // computation that stopped) is not saved, printed or transferred as if they did: throws the
    // message that asks for CALCOLA unless shown.
    static void RequireShownResult(bool shown);

    platform::qt::UserInterface& Ui() const { return context_.ui; }
    StationDocument& Station() const { return context_.station; }
    const PageContext& Context() const { return context_; }

  private:
    void ConnectClick(QPushButton* button, std::function<void()> run);

    PageContext context_;
};

}  // namespace ortix
