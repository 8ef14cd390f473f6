/*
 * Reads and writes a station's production stoppages, and holds the idle-time and stopwatch rules
 * and the ending of the program's processes. A stoppage is open while its DATA_HORA_FINAL is null:
 * producaoAtiva supplies the line and table it belongs to, abrirParada inserts it, assumirParada
 * changes its operator, and encerrarParada fills in the end and the reason. No stoppage is kept in
 * memory between calls; the database row carries the state. Start, end and duration come from the
 * server's clock, not the terminal's.
 */
#include "stoppages/controleparada.h"

#include "plugin/database.h"
#include "plugin/utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

// The server's current time, cut to seconds (the ERP's SYSDATE).
#define AGORA_SERVIDOR "date_trunc('second', statement_timestamp())::timestamp"

namespace controleparada {

// The left join keeps an open stoppage even when its line has no row; both descriptions are then
// null. MAX reduces several alias names to one, because a subquery used as a column may not return
// more than one row.
const char *const kSqlControleParadaProducao = R"(/*PRG #5107*/
SELECT CPP.ID_CONTROLE_PARADA_PRODUCAO, CPP.ID_LINHA_PRODUCAO, CPP.ID_TABELA_PCP, CPP.ESTACAO_TRABALHO,
       CPP.DATA_HORA_INICIO, CPP.OPERADOR, CPP.ORIGEM_PARADA, CPP.DATA_HORA_FINAL, CPP.ID_CATEGORIA_PARADA_MOTIVO,
       LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO,
       (SELECT MAX(PB.NOME_ALIAS)
          FROM VORDO_PCP.PARAMETRO_BALANCA PB
         WHERE PB.ESTACAO = CPP.ESTACAO_TRABALHO
           AND PB.CODIGO_EMPRESA = LP.CODIGO_EMPRESA) AS DESCRICAO_ESTACAO_TRABALHO
  FROM VORDO_PCP.CONTROLE_PARADA_PRODUCAO CPP
  LEFT JOIN VORDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = CPP.ID_LINHA_PRODUCAO
 WHERE CPP.ESTACAO_TRABALHO = :ESTACAO_TRABALHO
   AND CPP.DATA_HORA_FINAL IS NULL)";

const char *const kSqlCategoriaParada = R"(/*PRG #5107*/
SELECT ID_CATEGORIA_PARADA, DESCRICAO
  FROM VORDO_PCP.CATEGORIA_PARADA
 ORDER BY DESCRICAO)";

const char *const kSqlCategoriaParadaMotivo = R"(/*PRG #5107*/
SELECT 0 AS SELECIONADO, ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO
  FROM VORDO_PCP.CATEGORIA_PARADA_MOTIVO
 WHERE ID_CATEGORIA_PARADA = :ID_CATEGORIA_PARADA
 ORDER BY DESCRICAO)";

const char *const kSqlParametros = R"(/*PRG #5107*/
SELECT TEMPO_OCIOSO_CTRL_PARADAS
  FROM VORDO_PCP.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

namespace {

// Finds the newest weighing of this terminal on the given line whose table is not closed.
// ID_TABELA_PCP 0 accepts only weighings of the server's current day; above 0 it accepts only that
// table, on any day; a negative value matches nothing. Between equal DATA_MOVIMENTO values the
// higher id wins.
const char *const kSqlPesquisaOPAtivaEntradaProducao = R"(/*PRG #5107*/
SELECT LP.CODIGO_EMPRESA, T.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP, LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO
  FROM VORDO_PEC.PESAGEM_DESOSSA PD
  JOIN VORDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
  JOIN VORDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
 WHERE PD.NOME_TERMINAL = :NOME_TERMINAL
   AND T.DATA_ENCERRAMENTO IS NULL
   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS numeric)
   AND ((CAST(:ID_TABELA_PCP AS numeric) = 0 AND CAST(PD.DATA_MOVIMENTO AS date) = CAST(statement_timestamp() AS date))
     OR (CAST(:ID_TABELA_PCP AS numeric) > 0 AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS numeric)))
 ORDER BY PD.DATA_MOVIMENTO DESC, PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)";

// Takes the same parameters and returns the same columns as the entry statement, so producaoAtiva
// can run either one. Here the line and the table are tested on the lot itself, and the day is the
// lot's production date.
const char *const kSqlPesquisaOPAtivaSaidaProducao = R"(/*PRG #5107*/
SELECT LP.CODIGO_EMPRESA, T.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP, LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO
  FROM VORDO_PCP.LOTE_ENTRADA LE
  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = LE.ID_TABELA_PCP
  JOIN VORDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
 WHERE LE.NOME_TERMINAL = :NOME_TERMINAL
   AND T.DATA_ENCERRAMENTO IS NULL
   AND LE.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS numeric)
   AND ((CAST(:ID_TABELA_PCP AS numeric) = 0 AND LE.DATA_PRODUCAO = CAST(statement_timestamp() AS date))
     OR (CAST(:ID_TABELA_PCP AS numeric) > 0 AND LE.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS numeric)))
 ORDER BY LE.DATA_PRODUCAO DESC, LE.ID_LOTE_ENTRADA DESC
 LIMIT 1)";

// The partial unique index on the open stoppage of a station makes a racing second insert do
// nothing instead of adding a second open row.
const char *const kSqlInsereParada = R"(/*PRG #5107*/
INSERT INTO VORDO_PCP.CONTROLE_PARADA_PRODUCAO
       (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR,
        ORIGEM_PARADA)
VALUES (CAST(:ID_CONTROLE_PARADA_PRODUCAO AS bigint), CAST(:ID_LINHA_PRODUCAO AS bigint),
        CAST(:ID_TABELA_PCP AS bigint), :ESTACAO_TRABALHO,
        date_trunc('second', statement_timestamp() - make_interval(secs => CAST(:SEGUNDOS_ANTES AS float8)))::timestamp,
        UPPER(SESSION_USER), CAST(:ORIGEM_PARADA AS numeric))
ON CONFLICT (ESTACAO_TRABALHO) WHERE DATA_HORA_FINAL IS NULL DO NOTHING)";

// The end-time test keeps a stoppage that was closed in the meantime under the operator who closed
// it.
const char *const kSqlAssumeParada = R"(/*PRG #5107*/
UPDATE VORDO_PCP.CONTROLE_PARADA_PRODUCAO
   SET OPERADOR = UPPER(SESSION_USER)
 WHERE ID_CONTROLE_PARADA_PRODUCAO = CAST(:ID_CONTROLE_PARADA_PRODUCAO AS bigint)
   AND DATA_HORA_FINAL IS NULL)";

// The null test makes the first close final: a second one matches no row, so it changes neither
// the end time nor the reason.
const char *const kSqlEncerraParada = R"(/*PRG #5107*/
UPDATE VORDO_PCP.CONTROLE_PARADA_PRODUCAO
   SET OPERADOR = UPPER(SESSION_USER),
       DATA_HORA_FINAL = )" AGORA_SERVIDOR R"(,
       ID_CATEGORIA_PARADA_MOTIVO = CAST(:ID_CATEGORIA_PARADA_MOTIVO AS bigint)
 WHERE ID_CONTROLE_PARADA_PRODUCAO = CAST(:ID_CONTROLE_PARADA_PRODUCAO AS bigint)
   AND DATA_HORA_FINAL IS NULL)";

// The insert cuts the start to whole seconds and AGORA_SERVIDOR does the same here, so the
// difference is a whole number and the cast rounds nothing.
const char *const kSqlDuracaoParada = R"(/*PRG #5107*/
SELECT CAST(EXTRACT(EPOCH FROM )" AGORA_SERVIDOR R"( - DATA_HORA_INICIO) AS bigint) AS SEGUNDOS
  FROM VORDO_PCP.CONTROLE_PARADA_PRODUCAO
 WHERE ID_CONTROLE_PARADA_PRODUCAO = CAST(:ID_CONTROLE_PARADA_PRODUCAO AS bigint))";

} // namespace

// The static is set on the first call, so the type is registered once and senders and the idle
// watch compare the same value. User + 1 is only a preference: Qt hands out another number when
// that one is taken.
QEvent::Type eventoAtividade()
{
    static const QEvent::Type tipo = QEvent::Type(QEvent::registerEventType(QEvent::User + 1));
    return tipo;
}

int intervaloOcioso(const QVariant &tempoOciosoMinutos)
{
    // Text that is not a number converts to 0 and so also falls back to 30 s.
    const double minutos = tempoOciosoMinutos.isNull() ? 0 : tempoOciosoMinutos.toDouble();
    // A setting of 1.5 gives 90000 ms. The minimum of 1 matters for tiny fractions: 0.000001
    // minutes rounds to 0 ms, which would make the timer fire without pause.
    return minutos > 0 ? qMax(1, qRound(minutos * 60000)) : 30000;
}

QString formatarCronometro(qint64 segundos)
{
    // A negative duration, possible if the server's clock was set back, is shown as zero. 90061
    // seconds are 25 h 1 min 1 s and come out as "01:01:01", because the hours wrap.
    const qint64 s = qMax<qint64>(0, segundos);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

std::optional<ProducaoAtiva> producaoAtiva(TPrograma programa, const QString &nomeTerminal, double idLinhaProducao,
                                           double idTabelaPcp)
{
    Query q(QString::fromUtf8(programa == TPrograma::EntradaProducao ? kSqlPesquisaOPAtivaEntradaProducao
                                                                     : kSqlPesquisaOPAtivaSaidaProducao));
    // The statements use :ID_TABELA_PCP more than once; one bind by name serves each place.
    q.bind(QStringLiteral("NOME_TERMINAL"), nomeTerminal)
        .bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao)
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    if (!q.first())
        return std::nullopt;
    return ProducaoAtiva{q.num(QStringLiteral("CODIGO_EMPRESA")), q.num(QStringLiteral("ID_LINHA_PRODUCAO")),
                         q.num(QStringLiteral("ID_TABELA_PCP")), q.text(QStringLiteral("DESCRICAO_LINHA_PRODUCAO"))};
}

bool abrirParada(TPrograma programa, const QString &estacao, const ProducaoAtiva &producao, qint64 msAntes)
{
    // The row count tells who opened the stoppage: 1 when this call inserted it, 0 when the
    // station already had an open one and ON CONFLICT skipped the insert. The caller must then
    // read the open row again, since its start and line may differ from the ones passed here.
    return inTransaction([&] {
        Query q(QString::fromUtf8(kSqlInsereParada));
        // A negative msAntes counts as 0, so a stoppage cannot begin in the future. With 90500 ms
        // the statement subtracts 90.5 s from the server's time and then cuts the result to the
        // second.
        q.bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"),
               proximoSequencial(QStringLiteral("VORDO_PCP.SQ_CONTROLE_PARADA_PRODUCAO")))
            .bind(QStringLiteral("ID_LINHA_PRODUCAO"), producao.idLinhaProducao)
            .bind(QStringLiteral("ID_TABELA_PCP"), producao.idTabelaPcp)
            .bind(QStringLiteral("ESTACAO_TRABALHO"), estacao)
            .bind(QStringLiteral("SEGUNDOS_ANTES"), double(qMax<qint64>(0, msAntes)) / 1000.0)
            .bind(QStringLiteral("ORIGEM_PARADA"), programa == TPrograma::EntradaProducao ? 0 : 1);
        return q.exec().rowsAffected() == 1;
    });
}

void assumirParada(double idControleParadaProducao)
{
    execSql(QString::fromUtf8(kSqlAssumeParada),
            {{QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), idControleParadaProducao}});
}

bool encerrarParada(double idControleParadaProducao, double idCategoriaParadaMotivo)
{
    // True needs exactly one row changed; an unknown id gives false just like a stoppage already
    // closed.
    return inTransaction([&] {
        Query q(QString::fromUtf8(kSqlEncerraParada));
        q.bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), idControleParadaProducao)
            .bind(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), idCategoriaParadaMotivo);
        return q.exec().rowsAffected() == 1;
    });
}

// A stoppage that no longer exists gives 0, which the stopwatch shows as "00:00:00".
qint64 duracaoParada(double idControleParadaProducao)
{
    Query q(QString::fromUtf8(kSqlDuracaoParada));
    q.bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), idControleParadaProducao);
    return q.first() ? q.value(QStringLiteral("SEGUNDOS")).toLongLong() : 0;
}

// Walks /proc, where each running process has a directory named by its number. Processes may end
// during the walk, so one that can no longer be examined is passed over instead of failing the
// whole search.
QList<qint64> processosDoExecutavel(const QString &executavel)
{
    QList<qint64> pids;
    const pid_t sessao = getsid(0);
    const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entrada : entradas) {
        bool numero = false;
        const qint64 pid = entrada.toLongLong(&numero);
        // /proc also holds directories that are not processes, such as "sys" and "net".
        if (!numero)
            continue;
        struct stat info;
        const QByteArray pasta = QByteArrayLiteral("/proc/") + entrada.toLatin1();
        // Only this user's processes of this login session: another operator's station on the
        // same machine is left running.
        if (::stat(pasta.constData(), &info) != 0 || info.st_uid != getuid() || getsid(pid_t(pid)) != sessao)
            continue;
        // The exe link gives the path of the program really running, whatever name the process
        // shows. It is empty when the link cannot be read, as for kernel threads.
        const QString caminho = QFileInfo(QString::fromLatin1(pasta) + QStringLiteral("/exe")).symLinkTarget();
        if (caminho.isEmpty())
            continue;
        // The first test serves a full path, the second a bare file name, which matches in
        // whatever directory the program lies.
        if (caminho.compare(executavel, Qt::CaseInsensitive) == 0 ||
            QFileInfo(caminho).fileName().compare(executavel, Qt::CaseInsensitive) == 0)
            pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

// Sends SIGTERM, a request the process may handle, and does not wait for the others to end.
void encerrarAplicacao(const QString &executavel)
{
    const qint64 eu = QCoreApplication::applicationPid();
    bool incluiEste = false;
    for (qint64 pid : processosDoExecutavel(executavel)) {
        if (pid == eu)
            incluiEste = true;
        else
            ::kill(pid_t(pid), SIGTERM);
    }
    // Signalled after the loop: ending this process earlier could leave the remaining ones
    // running.
    if (incluiEste)
        ::kill(pid_t(eu), SIGTERM);
}

} // namespace controleparada
