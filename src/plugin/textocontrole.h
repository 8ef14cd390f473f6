#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// Control characters (a NUL, an escape, a line break) in what an operator typed or pasted, or a
// device sent: no code, name or number of the ERP holds one, and a NUL cannot reach the server at
// all (the driver writes values into the statement's text, where it would cut it).

// The text without its control characters. Removed before the text is used, it is then refused
// like any other wrong text.
inline QString semCaracteresDeControle(const QString &texto)
{
    QString limpo = texto;
    limpo.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return limpo;
}

// The database layer's refusal of a text that still holds a NUL.
inline constexpr const char *kContextoQuery = "Query";
inline constexpr const char *kTextoComControle =
    QT_TRANSLATE_NOOP("Query", "Texto inválido: contém caracteres de controle.");
