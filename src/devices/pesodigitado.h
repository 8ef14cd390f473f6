#pragma once

#include <QStringView>

struct ParametrosLeituraFixa;
struct TParametrizacaoPeriferico;

// The largest weight a weighing row holds (its weight column is numeric(14,3)).
inline constexpr double kPesoMaximoRegistro = 99999999999.999;

// The largest weight a scale shows in a weight field of `digitos` digits, `decimais` of them
// after the point. A field of unknown width (0 digits or fewer) is limited by the weighing row.
double capacidadeCampoPeso(int digitos, int decimais);

// The largest weight the station's scale can weigh: with the generic routine ("G") its item's
// weight field, with the fixed reading its model's (TOLEDO sends six digits, DIGITRON the
// configured width; LIDER's weight has no fixed width).
double capacidadeBalanca(const TParametrizacaoPeriferico &item, const ParametrosLeituraFixa &fixa);

// Why a typed weight was refused.
enum class RecusaPesoDigitado {
    Nenhuma,
    NaoEhNumero,     // not a plain decimal number: letters, "nan", "inf", an exponent, two points …
    Negativo,        // below zero
    AcimaCapacidade, // more than the scale can weigh
};

struct PesoDigitado
{
    double peso = 0;
    RecusaPesoDigitado recusa = RecusaPesoDigitado::Nenhuma;
    bool aceito() const { return recusa == RecusaPesoDigitado::Nenhuma; }
};

// A weight typed by the operator: blanks around, an optional minus, digits with at most one "."
// or "," as the decimal point. An empty field is no weight (0, accepted), as is zero: the
// confirmation writes neither. Anything else must be finite, positive and at most `capacidade`.
PesoDigitado lerPesoDigitado(QStringView texto, double capacidade);
