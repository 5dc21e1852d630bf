#pragma once

// A report's text in a print preview, from which the user prints it or saves it as a PDF.

#include "platform/qt/user_interface.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace ortix {

// The name a print is offered under (the print dialog turns it into the PDF's name): name with
// a '/', a '\' or a control character made '-', and ".pdf" added to a name with a '.', so that
// the dialog does not take its end for an extension. Example: "rilievo-12.5" gives
// "rilievo-12.5.pdf", "A/B" gives "A-B".
QString PrintDocumentName(QString name);

// lines are the report's Windows-1252 lines as its file holds them, title the text of the running
// head; caption names the preview, docName the document (the name a PDF is offered under; the
// caption when empty). A printer that fails shows its message and the preview stays open.
// Example: PreviewReport(ui, page, "Stampa Medie Aperture a terra", "100", lines.front(),
// lines).
void PreviewReport(platform::qt::UserInterface& ui, QWidget* parent, const QString& caption,
                   const QString& docName, const std::string& title,
                   const std::vector<std::string>& lines);

}  // namespace ortix
