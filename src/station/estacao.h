#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Statements and rules of the weighing station that need no widget.
namespace estacao {

extern const char *const kSqlOrdemProducao;
extern const char *const kSqlParametros;
extern const char *const kSqlFuncionario;
extern const char *const kSqlParametrosVendas;
extern const char *const kSqlParametroNumeroEtiqueta;
extern const char *const kSqlParametroConfigVordo;
extern const char *const kSqlEnderecamento;
extern const char *const kSqlEspecie;
extern const char *const kSqlSiglaTipificacao;
extern const char *const kSqlQualidadeCarcaca;
extern const char *const kSqlBalanca;
// What the order's slaughter destinations require, aggregated into one row (:ID_ORDEM_PRODUCAO).
extern const char *const kSqlVerificaDestino;

// The company is cleared to produce for the European Union (read through the module's session).
bool empresaHabilitadaUE(const QVariant &codigoEmpresa);
// The production table is concluded: it takes no more weighings.
bool tabelaConcluida(const QVariant &idTabelaPcp);
// One row of the weighing log: a weighing out of the weight limits released by the operator
// (`descricao` is cut to the column's 250 characters).
void gravarLogLiberacao(const QVariant &idPesagem, const QString &usuario, const QString &descricao,
                        double idOrdemProducao);

// The entry modes, in the order of the mode selector; the letter is what a weighing records.
enum FormaEntrada { Balanca = 0, Manual = 1, Leitor = 2, LeitorEBalanca = 3 };
QChar letraFormaEntrada(int modo);
bool usaBalanca(int modo);
bool usaLeitor(int modo);

// The mode the station opens in, from the line's default letter and whether the order carries
// a slaughter date: an order with a slaughter date is identified by its labels, so it never
// starts in a mode without the reader.
int formaEntradaPadrao(const QString &formaEntradaLinha, bool temDataAbate);
// The same mode once the user's permissions are known: without the right to weigh by hand the
// manual mode becomes the scale.
int formaEntradaPermitida(int modo, bool manualPermitido);

// Weights and tares as the station shows them.
QString formatarPeso(double valor);

// What a key does on the station. Modifiers are compared as the exact set; Ctrl+F2 and Ctrl+F3
// act as F2 and F3 when their field cannot take the focus.
enum class AcaoTecla {
    Nenhuma,
    FocarLote,
    FocarProduto,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    AltF10,
    F10,
    F11,
    AltF12,
    F12,
    CodigoDigitado
};
AcaoTecla acaoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, bool lotePodeFocar, bool produtoPodeFocar);

// The process-wide number format of the weighing screens: "." decimals, "," thousands.
void ajustarSeparadoresNumericos();

} // namespace estacao
