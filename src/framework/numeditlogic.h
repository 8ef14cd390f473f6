#pragma once

#include <QChar>
#include <QString>

// The process-wide number format: the user's locale until a weighing screen fixes "." as the
// decimal and "," as the thousands separator.
struct FormatoNumerico
{
    QChar decimal;
    QChar milhar;
};
FormatoNumerico formatoNumerico();
void definirFormatoNumerico(const FormatoNumerico &formato);
// Back to the locale's separators.
void restaurarFormatoNumerico();

// The typing rules and formats of the numeric edit, without the widget: the edit hands over
// its text, caret and selection with each typed character and applies the result.
class NumEditLogic
{
public:
    struct Estado
    {
        QString texto;
        int cursor = 0;
        int selInicio = 0;
        int selTamanho = 0;
    };

    enum class Resultado {
        Aceito,  // the character went into the text (or changed it, like the sign toggle)
        Recusado // refused: the edit beeps, nothing changed
    };

    static constexpr QChar kBackspace{0x08};
    static constexpr QChar kCopiar{0x03};
    static constexpr QChar kColar{0x16};
    static constexpr QChar kRecortar{0x18};

    // Digits and the first decimal separator count; a leading "-" makes a non-zero value negative.
    static double analisar(const QString &texto, QChar decimal);
    // Fixed: no thousands separators (1234,50). Grouped: with them (1.234,50).
    static QString formatoFixo(double valor, int decimais, QChar decimal);
    static QString formatoAgrupado(double valor, int decimais, QChar decimal, QChar milhar);

    // One typed character. Ctrl+C, Ctrl+V and Ctrl+X are accepted without changing the state:
    // the edit runs its own clipboard action for them.
    static Resultado digitar(Estado &estado, QChar tecla, int decimais, QChar decimal);

private:
    static void inserir(Estado &estado, QChar tecla);
};
