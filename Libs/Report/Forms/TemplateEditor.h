#pragma once

#include <QString>

namespace FR {

class AJob;

/// Lets the user edit a template's text and try it out. The result is stored as the user's file of that name.
void ExecuteTemplateEditor(AJob& job, const QString& report);

} // namespace FR
