/*
 * Holds the database statements of the deboning weighing station and the small rules that its
 * screen applies. Most statements are only defined here: the caller runs them and binds the named
 * parameters they contain. A few functions run their own query, to check a production table or a
 * company setting or to log a release. The entry mode has its own chain: formaEntradaPadrao
 * derives it from the line's letter and the slaughter date, formaEntradaPermitida replaces a
 * manual mode that is not allowed, usaBalanca and usaLeitor tell which devices it needs, and
 * letraFormaEntrada turns it back into a letter. The remaining functions map keys to actions and
 * format numbers.
 */
#include "station/estacao.h"

#include "framework/numeditlogic.h"
#include "plugin/database.h"

#include <QDate>
#include <QtGlobal>

namespace estacao {

// The started orders of the line and date. The process and terminal rules are those of the
// order list; only tendal lines are restricted, to reprocessing tables.
const char *const kSqlOrdemProducao = R"SQL(SELECT /*PRG #5107*/ Y.*
  FROM (SELECT X.*,
               CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Iniciada' AND X.SITUACAO_HISTORICO NOT IN ('A', 'E')
                    THEN 'Programada' ELSE X.D_SITUACAO_TABELA_PCP END AS SITUACAO_TABELA_PCP
          FROM (SELECT SUBSTR('OP: ' || T.ID_TABELA_PCP || ' - ' ||
                              COALESCE(T.DESCRICAO, ' Produto: ' || PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO), 1, 200)
                           AS DESCRICAO_OP,
                       T.ID_TABELA_PCP, ORDP.SEQUENCIAL_PRODUTO, ORDP.ID_ORDEM_PRODUCAO,
                       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) AS D_SITUACAO_TABELA_PCP,
                       PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) AS SITUACAO_HISTORICO,
                       PR.CODIGO_PRODUTO, ORDP.ID_RECEPCAO_PRODUTO, ORDP.CODIGO_UNIDADE_MEDIDA, PR.FORMA_MOVIMENTACAO,
                       ORDP.IGNORA_LEITURA_ETIQUETA, ORDP.ID_RECEPCAO_ITEM_RASTREADO
                  FROM VORDO_PCP.ORDEM_PRODUCAO ORDP
                  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP
                  LEFT JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO
                  JOIN VORDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
                  LEFT JOIN VORDO_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA
                 WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                   AND ORDP.DATA = CAST(:DATA_DESOSSA AS date)
                   AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')
                   AND (CAST(:ID_PROCESSO AS numeric) = 0 OR COALESCE(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS numeric))
                   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) <> 1
                        OR EXISTS (SELECT 1 FROM VORDO_PCP.ORDEM_PRODUCAO_TERMINAL OPT
                                     JOIN VORDO_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA
                                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO AND PB.ESTACAO = :TERMINAL))) X) Y
 WHERE Y.SITUACAO_TABELA_PCP = 'Iniciada'
 ORDER BY Y.ID_ORDEM_PRODUCAO)SQL";

// HORA_TRANSACAO is the database server's clock, not the station's, so stations with different
// clocks get the same time. Both times come back as HH24:MI text, 24-hour and zero-padded, so they
// also compare correctly as text: '05:30' sorts before '14:00'. The left join keeps the company's
// row when no movement type is set for quartering; ESPECIE_RELACIONADA_QUARTEIO is then null.
const char *const kSqlParametros = R"SQL(SELECT /*PRG #5107*/ TO_CHAR(P.HORA_INICIO_DIA, 'HH24:MI') AS HORA_INICIO_DIA,
       TO_CHAR(DATE_TRUNC('second', STATEMENT_TIMESTAMP())::timestamp, 'HH24:MI') AS HORA_TRANSACAO,
       P.LIMITE_PESO_MINIMO, P.LIMITE_PESO_MAXIMO, P.PECAS_MAXIMA_GANCHEIRA, P.TIPO_MOV_QUARTEIO_ENTRADA,
       TM.ESPECIE_RELACIONADA AS ESPECIE_RELACIONADA_QUARTEIO, P.UTILIZA_QUEBRA_FRIO_DESOSSA,
       P.DATA_ABATE_MERCADO_DESTINO, P.EXIGE_PRODUTO_MATERIA_PRIMA_OP
  FROM VORDO_PCP.PARAMETROS P
  LEFT JOIN VORDO_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = P.TIPO_MOV_QUARTEIO_ENTRADA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// The employee is found by the database login and not by a bound parameter, so the result depends
// on the user the connection was opened with. The login is turned to upper case and LIKE is
// case-sensitive, so USERNAME must be stored in upper case to match. A login without an employee
// gives no row.
const char *const kSqlFuncionario =
    R"SQL(SELECT /*PRG #5107*/ F.PERMITE_PESAGEM_DESOSSA_MANUAL, F.PERMITIR_PESAGEM_DESOSSA_AUT,
       F.PESAGEM_DESOSSA_MANUAL, F.PESAGEM_DESOSSA_LEITOR
  FROM VORDO_RH.FUNCIONARIO F
 WHERE F.USERNAME LIKE TRIM(UPPER(SESSION_USER)))SQL";

// The left join returns the company's row even when no return warehouse is set. DESCRICAO and
// DEVOLUCAO are then null, which a caller can tell apart from a company without sales parameters,
// where no row comes back.
const char *const kSqlParametrosVendas =
    R"SQL(SELECT /*PRG #5107*/ PV.ALMOXARIFADO_DEVOLUCAO, A.NOME AS DESCRICAO, A.DEVOLUCAO
  FROM VORDO_VEN.PARAMETROS PV
  LEFT JOIN VORDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = PV.ALMOXARIFADO_DEVOLUCAO
 WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// P.* passes on every column of the parameter table, so a renamed column changes the result
// without an error in this statement. The inner join adds the company's SIF and drops the
// parameters of a company that has no row in EMPRESA.
const char *const kSqlParametroNumeroEtiqueta = R"SQL(SELECT /*PRG #8214*/ P.*, E.SIF
  FROM VORDO_PCP.PARAMETRO_NUMERO_ETIQUETA P
  JOIN VORDO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// There is no company filter and nothing to bind: the setting applies to the whole database,
// unlike the parameters read by CODIGO_EMPRESA.
const char *const kSqlParametroConfigVordo = R"SQL(SELECT /*PRG #5107*/ C.IMPRIMIR_ETQ_QUARTEIO
  FROM VORDO.CONFIG_VORDO C)SQL";

// Rows come in the order of BUSCA and not of the description shown. A null warehouse gives an
// empty list, because a comparison with null is never true.
const char *const kSqlEnderecamento = R"SQL(SELECT /*PRG #5107*/ E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO
  FROM VORDO_MAT.ENDERECO_ALMOXARIFADO E
 WHERE E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO
 ORDER BY E.BUSCA)SQL";

// The species the user may weigh: those of a lot offered to the user in the company, where
// the lot belongs to the order's family unless yield control is off or the order is tendal.
const char *const kSqlEspecie = R"SQL(SELECT /*PRG #5107*/ EG.ID_ESPECIE_GADO, EG.DESCRICAO
  FROM VORDO_PEC.ESPECIE_GADO EG
 WHERE EXISTS (SELECT 1
                 FROM VORDO_PCP.PARAMETRO_LOTE L
                 JOIN VORDO_PCP.PARAMETRO_LOTE_ESPECIE LE ON LE.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
                 JOIN VORDO_PCP.PARAMETRO_LOTE_USUARIO LU ON LU.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
                WHERE LE.ID_ESPECIE_GADO = EG.ID_ESPECIE_GADO
                  AND LU.USUARIO LIKE :USUARIO
                  AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA
                  AND (EXISTS (SELECT 1 FROM VORDO_PCP.FAMILIA_LOTE FL
                                WHERE FL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
                                  AND FL.ID_FAMILIA = CAST(:FAMILIA AS numeric))
                       OR (SELECT COALESCE(C.UTILIZA_RENDIMENTO, 0) FROM VORDO.CONFIG_VORDO C) = 0
                       OR CAST(:ORIGEM AS varchar) = 'T'))
 ORDER BY EG.DESCRICAO)SQL";

// The whole table is read, without a filter by company, and sorted by SIGLA. DESCONTO comes along
// in the same row, so no second query is needed for it.
const char *const kSqlSiglaTipificacao =
    R"SQL(SELECT /*PRG #5107*/ T.ID_TIPIFICACAO_GADO, T.DESCRICAO, T.DESCONTO, T.SIGLA
  FROM VORDO_PEC.TIPIFICACAO_GADO T
 ORDER BY T.SIGLA)SQL";

// Sorted by key and not by description, so renaming a quality does not move it in the list.
const char *const kSqlQualidadeCarcaca = R"SQL(SELECT /*PRG #5107*/ Q.ID_QUALIDADE_CARCACA, Q.DESCRICAO
  FROM VORDO_PEC.QUALIDADE_CARCACA Q
 ORDER BY Q.ID_QUALIDADE_CARCACA)SQL";

// The terminal's scales for the selector, the default one first. INDICE is the position of
// the scale's connection address among the terminal's distinct addresses, so scales sharing a
// port share one connection.
const char *const kSqlBalanca = R"SQL(SELECT /*ROTINASBALANCA*/ PBI.DESCRICAO_BALANCA, PBI.ID_BALANCA,
       PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.PORTA, PBI.ID_PARAMETRO_BALANCA,
       DENSE_RANK() OVER (ORDER BY PBI.PORTA, PBI.IP, PBI.IP_PORTA) - 1 AS INDICE, PBI.PADRAO
  FROM VORDO_PCP.PARAMETRO_BALANCA P
  JOIN VORDO_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  JOIN VORDO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.ESTACAO = :NOME_ESTACAO
 ORDER BY PBI.PADRAO DESC, PBI.ID_PARAMETRO_BALANCA_ITEM)SQL";

namespace {
// COALESCE covers a null column only. A company without a row in PARAMETROS still gives no row,
// which empresaHabilitadaUE handles itself.
const char *const kSqlHabilitadoUE = R"SQL(SELECT /*PRG #5107*/ COALESCE(P.HABILITADO_UE, 0) AS HABILITADO_UE
  FROM VORDO_PEC.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";
} // namespace

// Reads the status afresh at each call, so a table concluded meanwhile by another station is
// noticed. An unknown or null id finds no row and gives false, the same answer as a table that is
// still open; the caller cannot tell the two apart.
bool tabelaConcluida(const QVariant &idTabelaPcp)
{
    Query q(QStringLiteral("SELECT situacao FROM vordo_pcp.tabela_pcp WHERE id_tabela_pcp = :ID_TABELA_PCP"));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    return q.first() && q.text(QStringLiteral("situacao")) == QLatin1String("C");
}

// Adds one row to the weighing log with LIBERACAO fixed at 1, which marks it as a release. The key
// is drawn from the sequence inside the insert, so stations writing at the same time do not
// collide. No transaction is opened here; a caller that needs the log and the weighing to stand or
// fall together has to open one around both.
void gravarLogLiberacao(const QVariant &idPesagem, const QString &usuario, const QString &descricao,
                        double idOrdemProducao)
{
    Query q(QStringLiteral(R"SQL(INSERT INTO vordo_pec.pesagem_desossa_log
       (id_pesagem_desossa_log, id_pesagem_desossa, data, username, descricao, liberacao, id_ordem_producao)
VALUES (NEXTVAL('vordo_pec.sq_pesagem_desossa_log'), :ID_PESAGEM_DESOSSA, :DATA, :USERNAME, :DESCRICAO, 1,
        :ID_ORDEM_PRODUCAO))SQL"));
    q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), idPesagem);
    // The day comes from the station's clock and carries no time of day.
    q.bind(QStringLiteral("DATA"), QDate::currentDate());
    q.bind(QStringLiteral("USERNAME"), usuario);
    // Longer texts are cut to their first 250 characters; shorter ones pass unchanged.
    q.bind(QStringLiteral("DESCRICAO"), descricao.left(250));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.exec();
}

// Only a stored 1 counts as enabled: a missing parameter row, a null and any other number all give
// false.
bool empresaHabilitadaUE(const QVariant &codigoEmpresa)
{
    Query q(QString::fromUtf8(kSqlHabilitadoUE));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    return q.first() && q.integer(QStringLiteral("HABILITADO_UE")) == 1;
}

// The destinations are those of the sales orders on the production table's items, and every
// domestic market when an item has no sales order. The label layout stays null when no
// destination names one, so that the missing layout can be told apart from an inactive one.
const char *const kSqlVerificaDestino = R"SQL(WITH ordem AS (
    SELECT OP.ID_ORDEM_PRODUCAO, OP.ID_TABELA_PCP, OP.DATA_ABATE
      FROM VORDO_PCP.ORDEM_PRODUCAO OP
     WHERE OP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
), destinos AS (
    SELECT D.ID_DESTINO_ABATE, 1 AS ORDEM_EXPORTACAO
      FROM ordem O
      JOIN VORDO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_TABELA_PCP = O.ID_TABELA_PCP
      JOIN VORDO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = ITP.ID_ORDEM_VENDA
      JOIN VORDO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE
    UNION
    SELECT D.ID_DESTINO_ABATE, 0
      FROM VORDO_PEC.DESTINO_ABATE D
     WHERE D.MERCADO_INTERNO = 1
       AND D.TIPO_DESTINO = 'D'
       AND EXISTS (SELECT 1
                     FROM ordem O
                     JOIN VORDO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_TABELA_PCP = O.ID_TABELA_PCP
                    WHERE ITP.ID_ORDEM_VENDA IS NULL)
)
SELECT COALESCE(MAX(D.DATA_ABATE), 0) AS DATA_ABATE,
       COALESCE(MAX(D.PH), 0) AS PH,
       COALESCE(MAX(D.TEMPO_MATURACAO), 0) AS TEMPO_MATURACAO,
       COALESCE(MAX(D.CLASSIFICADO_ABATE), 0) AS CLASSIFICADO_ABATE,
       COALESCE(MAX(D.IMPRIME_ETIQUETA), 0) AS IMPRIME_ETIQUETA,
       COALESCE((SELECT O.DATA_ABATE FROM ordem O), DATE '1900-01-01') AS DATA_ABATE_OP,
       MAX(D.LAYOUT_ETIQUETA) AS LAYOUT,
       COALESCE(MAX(D.QUANTIDADE_TEMPO), 0) AS QTDE_TEMPO_MATURACAO,
       COALESCE(MAX(CASE D.MODELO_RASTREABILIDADE WHEN 'S' THEN 3 WHEN 'B' THEN 2 WHEN 'N' THEN 1 END), 0)
           AS MODELO_RASTREABILIDADE,
       COALESCE(MAX(D.EXIGENCIA_CRONOLOGIA), 0) AS EXIGENCIA_CRONOLOGIA,
       COALESCE(MAX(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1 THEN D.MES_MINIMO_CRONOLOGIA END), 0)
           AS MES_MININO_CRONOLOGIA,
       COALESCE(MIN(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1 THEN D.MES_MAXIMO_CRONOLOGIA END), 99)
           AS MES_MAXIMO_CRONOLOGIA,
       COALESCE(MAX(CASE WHEN D.PH = 1 THEN COALESCE(D.MINIMO_PH_MATURADO, 0) ELSE 0 END), 0) AS MINIMO_PH_MATURADO,
       COALESCE(MIN(CASE WHEN D.PH = 1 THEN COALESCE(D.LIMITE_PH_MATURADO, 99) ELSE 99 END), 99) AS MAXIMO_PH_MATURADO,
       COALESCE(MAX(CASE WHEN D.PH = 1 THEN COALESCE(D.MINIMO_PH, 0) ELSE 0 END), 0) AS MINIMO_PH,
       COALESCE(MIN(CASE WHEN D.PH = 1 THEN COALESCE(D.LIMITE_PH, 99) ELSE 99 END), 99) AS MAXIMO_PH,
       COALESCE(MAX(LE.ATIVO), 0) AS ATIVO,
       COALESCE(MAX(X.ORDEM_EXPORTACAO), 0) AS ORDEM_EXPORTACAO
  FROM destinos X
  JOIN VORDO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = X.ID_DESTINO_ABATE
  LEFT JOIN VORDO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = D.LAYOUT_ETIQUETA)SQL";

// Gives the letter that formaEntradaPadrao reads back into the same mode, so the two must be
// changed together. Note that 'A' stands for reader and scale together.
QChar letraFormaEntrada(int modo)
{
    switch (modo) {
    case Manual:
        return u'M';
    case Leitor:
        return u'L';
    case LeitorEBalanca:
        return u'A';
    // Balanca lands here with any number outside the known modes, so a letter is always returned.
    default:
        return u'B';
    }
}

// LeitorEBalanca answers true both here and in usaLeitor, while Manual answers false in both. Code
// that tests one device must therefore not take it that the other is unused.
bool usaBalanca(int modo)
{
    return modo == Balanca || modo == LeitorEBalanca;
}
bool usaLeitor(int modo)
{
    return modo == Leitor || modo == LeitorEBalanca;
}

// Derives the starting mode in two steps: first the letter set on the line, then the slaughter
// date, which can overrule it. For "m" without a date the result is Manual, with a date it is
// Leitor. For "A" it is LeitorEBalanca in both cases.
int formaEntradaPadrao(const QString &formaEntradaLinha, bool temDataAbate)
{
    // Blanks and lower case are evened out first, so " l " is read as "L".
    const QString letra = formaEntradaLinha.trimmed().toUpper();
    // This value stands when the letter is none of those tested below, so a line set to "X" works
    // like one set to "B".
    int modo = Balanca;
    if (letra.isEmpty() || letra == QLatin1String("B"))
        modo = Balanca;
    else if (letra == QLatin1String("M"))
        modo = Manual;
    else if (letra == QLatin1String("L"))
        modo = Leitor;
    else if (letra == QLatin1String("A"))
        modo = LeitorEBalanca;
    // With a slaughter date the box has to be read by the reader, so the two modes without one are
    // replaced. This must follow the choice by letter, or the letter would bring the old mode
    // back.
    if (temDataAbate && (modo == Balanca || modo == Manual))
        modo = Leitor;
    return modo;
}

// Manual is the only mode this can change; the others pass through whatever the permission. A
// Manual that formaEntradaPadrao has already turned into Leitor is therefore not affected.
int formaEntradaPermitida(int modo, bool manualPermitido)
{
    return modo == Manual && !manualPermitido ? Balanca : modo;
}

QString formatarPeso(double valor)
{
    // A zero never shows a sign.
    return QString::number(qFuzzyIsNull(valor) ? 0.0 : valor, 'f', 3);
}

// Translates a key press into an action without carrying it out. The tests run from the special
// combinations to the plain keys, and that order matters: the check for leftover modifiers would
// swallow the Ctrl and Alt cases if it came earlier.
AcaoTecla acaoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, bool lotePodeFocar, bool produtoPodeFocar)
{
    // The keypad flag tells only where the key sits, so it is removed before the exact comparisons
    // below; with it, a plain key would not count as free of modifiers.
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    const bool semNada = m == Qt::NoModifier;
    const bool soCtrl = m == Qt::ControlModifier;
    const bool soAlt = m == Qt::AltModifier;

    // When the lot field cannot take the focus, Ctrl+F2 acts like F2 alone. Ctrl+F3 does the same
    // with the product field. Other function keys with Ctrl do nothing.
    if (tecla == Qt::Key_F2 && soCtrl)
        return lotePodeFocar ? AcaoTecla::FocarLote : AcaoTecla::F2;
    if (tecla == Qt::Key_F3 && soCtrl)
        return produtoPodeFocar ? AcaoTecla::FocarProduto : AcaoTecla::F3;
    // The modifiers must match exactly: Ctrl+E, or Ctrl+Shift+Alt+E, does not open the typed code.
    if (tecla == Qt::Key_E && m == (Qt::ControlModifier | Qt::ShiftModifier))
        return AcaoTecla::CodigoDigitado;
    // Alt is settled completely in this block. Alt+F4, for example, ends as Nenhuma and never
    // reaches the F4 of the list below.
    if (soAlt) {
        if (tecla == Qt::Key_F10)
            return AcaoTecla::AltF10;
        if (tecla == Qt::Key_F12)
            return AcaoTecla::AltF12;
        return AcaoTecla::Nenhuma;
    }
    // Drops what is left with a modifier, such as Shift+F2 or Ctrl+F5, so the list below sees only
    // keys pressed alone.
    if (!semNada)
        return AcaoTecla::Nenhuma;
    switch (tecla) {
    case Qt::Key_F1:
        return AcaoTecla::F1;
    case Qt::Key_F2:
        return AcaoTecla::F2;
    case Qt::Key_F3:
        return AcaoTecla::F3;
    case Qt::Key_F4:
        return AcaoTecla::F4;
    case Qt::Key_F5:
        return AcaoTecla::F5;
    case Qt::Key_F6:
        return AcaoTecla::F6;
    case Qt::Key_F7:
        return AcaoTecla::F7;
    case Qt::Key_F8:
        return AcaoTecla::F8;
    case Qt::Key_F9:
        return AcaoTecla::F9;
    case Qt::Key_F10:
        return AcaoTecla::F10;
    case Qt::Key_F11:
        return AcaoTecla::F11;
    case Qt::Key_F12:
        return AcaoTecla::F12;
    // Digits, letters and Enter end here, so the caller can tell that the key is not one of the
    // station's commands.
    default:
        return AcaoTecla::Nenhuma;
    }
}

// Passes a constant pair of separators, so the choice does not follow the language settings of the
// station. formatarPeso does not depend on it.
void ajustarSeparadoresNumericos()
{
    definirFormatoNumerico({u'.', u','});
}

} // namespace estacao
