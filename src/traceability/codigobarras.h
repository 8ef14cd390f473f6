#pragma once

#include <QString>

// The traceability labels a station reads, recognised by their first characters, and the box
// number cut out of a box label. Pure functions on the text of one read: no database, no
// widget; any text is safe (empty, very long, control characters, any script).
namespace rastreio {

enum class FormatoEtiqueta {
    Vazia,           // nothing but blanks
    Gancheira,       // "G" + hook-rack identifier
    Pallet,          // "P" + pallet number
    AgrupadaPorLote, // "OP" production-table key or "RP" reception key
    Quarteio,        // "R" + 13-digit slaughter record + side + piece type, 16 characters
    Caixa,           // anything else: a stock-lot box label
};

// The format of a read, in the order the station tries them: hook rack, pallet, grouped by lot,
// quartering, box. The read is trimmed first.
FormatoEtiqueta classificarLeitura(const QString &leitura);

// The hook-rack identifier: positions 2 to 16 of the trimmed read, trimmed.
QString idGancheira(const QString &leitura);
// The pallet number: positions 2 to the end of the trimmed read.
QString idPallet(const QString &leitura);

// A quartering label cut into its fields. Side letters are turned into digits ("A" to "1",
// "B" to "2") so that both printings of one label are one code (`normalizada`).
struct EtiquetaQuarteio
{
    bool valida = false; // "R" and 16 characters
    QString normalizada;
    QString registroAbate; // positions 2-14
    QChar lado;            // position 15 after normalising
    QChar tipoPeca;        // position 16
};
EtiquetaQuarteio decomporQuarteio(const QString &leitura);

// The side of a quartering label as a digit (A and 1 are side 1, B and 2 side 2); other
// characters are kept. Positions outside the read change nothing.
QString normalizarLadoQuarteio(const QString &leitura);

// The piece type of a read: in the reader modes, the number at position 16 of a trimmed read
// beginning with "R" (0 when it is not a digit); otherwise 0.
int tipoPecaDaLeitura(const QString &leitura, bool modoLeitor);

// Where the box number sits in a box label of one length (the rows "NUMERO_CAIXA" and
// "CODIGO_FABRICA" of the layout keyed by that length). 1-based positions.
struct LayoutCaixa
{
    bool encontrado = false; // the length has a layout with a box-number row
    int posicao = 0;
    int qtdDigitos = 0;
    int qtdDigitosFabrica = 0; // the factory code printed after the box number (0: none)
};

// The box number of a read: the substring of the trimmed read from `posicao` with `qtdDigitos`
// characters, grown by the factory code's digits when the company prints it after the number.
// A read without a layout gives an empty number.
QString cortarNumeroCaixa(const QString &leitura, const LayoutCaixa &layout, bool imprimeEmpresa);

// The length the cut box number must have to be well formed.
int tamanhoEsperadoNumeroCaixa(const LayoutCaixa &layout, bool imprimeEmpresa);

} // namespace rastreio
