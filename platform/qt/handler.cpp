/*
 * Turns an exception into the text of the error box, and runs a window's handler so that its
 * failures end in a box. A UserMessage is caught before the general handler, so it shows as a
 * message with its own title and icon.
 */
#include "platform/qt/handler.h"

#include "platform/qt/qtext.h"

#include <new>

namespace platform::qt {

QString ErrorText(const std::exception& error) {
    if (const auto* file = dynamic_cast<const FileError*>(&error)) {
        // The path is converted on its own with PathToQString and appended to the text that comes
        // before it.
        return ToQString(file->TextBeforePath()) + PathToQString(file->Path());
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return QStringLiteral("Out of memory");
    }
    return ToQString(error.what());
}

bool RunHandler(UserInterface& ui, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const UserMessage& message) {
        ui.ShowMessage(ToQString(message.Title()), ToQString(message.what()),
                       message.MessageIcon());
    } catch (const std::exception& error) {
        ui.ShowError(ErrorText(error));
    }
    // Reached only after a box was shown. Exceptions that derive from neither type pass on to the
    // caller.
    return false;
}

}  // namespace platform::qt
