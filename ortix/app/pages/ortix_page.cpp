/*
 * Defines the base page's constructor, the guard that refuses a stale result with a user message,
 * and the click connection that OnClick builds on.
 */
#include "ortix/app/pages/ortix_page.h"

#include "platform/errors.h"

#include <QPushButton>

#include <utility>

namespace ortix {

OrtixPage::OrtixPage(const PageContext& context, const char* name, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QString::fromLatin1(name));
}

void OrtixPage::RequireShownResult(bool shown) {
    if (!shown) {
        // The message goes up as platform::UserMessage, so the handler guard shows it and the
        // handler stops before any save, print or transfer.
        throw platform::UserMessage(
            "Il risultato non corrisponde ai punti scelti: premi CALCOLA!!");
    }
}

void OrtixPage::ConnectClick(QPushButton* button, std::function<void()> run) {
    connect(button, &QPushButton::clicked, this, std::move(run));
}

}  // namespace ortix
