#pragma once

#include "plugin/database.h"

#include <QString>

// Reads the host's session parameters left in vordo.vordo_session (rows named "*BDE*…"), in
// n_value order, and consumes them: a second read finds none. Returns "key=value" lines.
QString lerParametrosSessao(Database &db = dataBase());
