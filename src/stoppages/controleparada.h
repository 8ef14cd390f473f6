#pragma once

#include <QDateTime>
#include <QEvent>
#include <QString>
#include <QVariant>

#include <optional>

// Statements and rules of the production stoppage control that need no widget.
namespace controleparada {

// Which production program runs the station.
enum class TPrograma { EntradaProducao, SaidaProducao };

extern const char *const kSqlControleParadaProducao;
extern const char *const kSqlCategoriaParada;
extern const char *const kSqlCategoriaParadaMotivo;
extern const char *const kSqlParametros;

// The event a screen posts to itself when the operator did work that involved no key or mouse
// press (a confirmed weighing); the idle watch counts it as input.
QEvent::Type eventoAtividade();

// Idle time in milliseconds from the company's setting in minutes (fractions allowed): 30 s
// when the setting is empty or not above 0.
int intervaloOcioso(const QVariant &tempoOciosoMinutos);

// Elapsed seconds as the stopwatch shows them, "hh:mm:ss"; hours wrap at 24.
QString formatarCronometro(qint64 segundos);

// The production running on the station's line: the newest weighing (or lot) of an open table.
struct ProducaoAtiva
{
    double codigoEmpresa = 0;
    double idLinhaProducao = 0;
    double idTabelaPcp = 0;
    QString descricaoLinhaProducao;
};
// With idTabelaPcp 0 only today's production counts.
std::optional<ProducaoAtiva> producaoAtiva(TPrograma programa, const QString &nomeTerminal, double idLinhaProducao,
                                           double idTabelaPcp);

// Opens a stoppage for the station that began `msAntes` before the server's current time,
// unless the station already has one open; the station never gets a second open stoppage.
// Returns true when this call opened it.
bool abrirParada(TPrograma programa, const QString &estacao, const ProducaoAtiva &producao, qint64 msAntes);

// The operator now in front of an open stoppage answers for it.
void assumirParada(double idControleParadaProducao);

// Closes an open stoppage with the reason picked, at the server's time. False when it was
// already closed (its end time is written once).
bool encerrarParada(double idControleParadaProducao, double idCategoriaParadaMotivo);

// Seconds the stoppage has lasted by the server's clock.
qint64 duracaoParada(double idControleParadaProducao);

// Processes running `executavel` (a file name, or a full path) under this user in this login
// session, this process included; comparison ignores case.
QList<qint64> processosDoExecutavel(const QString &executavel);
// Ends those processes (this one last).
void encerrarAplicacao(const QString &executavel);

} // namespace controleparada
