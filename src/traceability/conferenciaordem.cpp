/*
 * Checks raw material against its production order by origin, slaughter date, slaughter lot and
 * reception. Each check reads what it needs through the given database and hands back either
 * nothing, meaning the weighing may go on, or a refusal ready to be shown; the slaughter lot check
 * also reports the order it found. The checks keep no state between calls and write nothing.
 * Settings that switch a check off are tested before its main query, so a check that does not
 * apply ends early without a refusal.
 */
#include "traceability/conferenciaordem.h"

#include "plugin/utilities.h"
#include "traceability/textosexigencias.h"
#include "traceability/textosleitura.h"

namespace rastreio {

namespace {

// The IN-clause key under which the order's receptions are listed.

const char *const kSqlValidaProcedenciaLinha =
    "SELECT /*PRG #5107*/ ATIVAR_VALIDACAO_PROCEDENCIA "
    "FROM VORDO_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO";

const char *const kSqlSiglaDestino =
    "SELECT /*PRG #5107*/ SIGLA FROM VORDO_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :ID_DESTINO_ABATE";

// Selects a constant because only the presence of a row matters; existe() reads the answer.
const char *const kSqlProcedenciaPermitida = R"SQL(SELECT /*PRG #5107*/ 1
  FROM VORDO_PCP.ORDEM_PRODUCAO_PROCEDENCIA
 WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
   AND ID_DESTINO_ABATE = :ID_DESTINO_ABATE)SQL";

// The abbreviation is trimmed here, as procedenciasPermitidas puts it into the list as it comes.
const char *const kSqlProcedenciasPermitidas = R"SQL(SELECT /*PRG #5107*/ TRIM(D.SIGLA) AS SIGLA
  FROM VORDO_PCP.ORDEM_PRODUCAO_PROCEDENCIA OPP
  JOIN VORDO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OPP.ID_DESTINO_ABATE
 WHERE OPP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)SQL";

const char *const kSqlDataAbateRegistro =
    "SELECT /*PRG #5107*/ DATA_ABATE FROM VORDO_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE";

// Feeds only the wording of the refusal in verificarLoteAbateEtiqueta; it decides nothing.
const char *const kSqlLoteAbateDoRegistro = R"SQL(SELECT /*PRG #5107*/ LA.NUMERO_LOTE, LA.SEQUENCIA
  FROM VORDO_PEC.REGISTRO_ABATE RA
  JOIN VORDO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE
 WHERE RA.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE)SQL";

// The day's orders of the product that were given the record's slaughter lot, on this terminal
// when the company assigns orders to terminals.
const char *const kSqlOrdemDoLoteAbate = R"SQL(SELECT /*PRG #5107*/ ORDP.ID_ORDEM_PRODUCAO
  FROM VORDO_PCP.ORDEM_PRODUCAO_LOTE OPL
  JOIN VORDO_PCP.ORDEM_PRODUCAO ORDP ON OPL.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO
  JOIN VORDO_PEC.REGISTRO_ABATE RA ON OPL.ID_LOTE_ABATE = RA.ID_LOTE_ABATE
  LEFT JOIN VORDO_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = :CODIGO_EMPRESA
 WHERE RA.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
   AND ORDP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND ORDP.DATA = CAST(:DATA AS date)
   AND (COALESCE(PAR.CONTROLA_PRODUCAO_TERMINAL, 0) <> 1
        OR EXISTS (SELECT 1 FROM VORDO_PCP.ORDEM_PRODUCAO_TERMINAL OPT
                     JOIN VORDO_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA
                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO AND PB.ESTACAO = :ESTACAO))
 ORDER BY ORDP.ID_ORDEM_PRODUCAO
 LIMIT 1)SQL";

// A quarter whose ID_REGISTRO_ABATE is null does not count, so a box with only such quarters is
// treated like a box without quarters.
const char *const kSqlQuarteioComRegistro = R"SQL(SELECT /*PRG #5107*/ 1
  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
   AND Q.ID_REGISTRO_ABATE IS NOT NULL
 LIMIT 1)SQL";

// The order must also belong to the given ID_TABELA_PCP; an order paired with another table's key
// lists no reception, and verificarProdutoRecepcao then lets the product pass.
const char *const kSqlRecepcoesDaOrdem = R"SQL(SELECT /*PRG #5107*/ LMP.ID_RECEPCAO_PRODUTO
  FROM VORDO_PCP.ORDEM_PRODUCAO LMP
  JOIN VORDO_PCP.TABELA_PCP OP ON OP.ID_TABELA_PCP = LMP.ID_TABELA_PCP
 WHERE LMP.ID_RECEPCAO_PRODUTO IS NOT NULL
   AND LMP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
   AND OP.ID_TABELA_PCP = :ID_TABELA_PCP)SQL";

// The product came as a received material or a received product of one of the listed receptions.
const char *const kSqlProdutoRecepcionado = R"SQL(SELECT /*PRG #5107*/ 1
  FROM VORDO_VEN.PRODUTO P
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND (EXISTS (SELECT 1 FROM VORDO_VEN.ITEM_RECEPCAO_MATERIAL I
                 WHERE I.ID_RECEPCAO_PRODUTO = ANY (CAST(:RECEPCOES AS bigint[]))
                   AND I.CODIGO_MATERIAL = P.CODIGO_MATERIAL)
        OR EXISTS (SELECT 1 FROM VORDO_VEN.ITEM_RECEPCAO_PRODUTO IRP
                    WHERE IRP.ID_RECEPCAO_PRODUTO = ANY (CAST(:RECEPCOES AS bigint[]))
                      AND IRP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)))SQL";

// Keys travel as double. Format 'f' with no decimals writes 12345678 in full, where the default
// format would give "1.23457e+07".
QString numeroTexto(double valor)
{
    return QString::number(valor, 'f', 0);
}

// Values separated by commas, a value holding a space, a comma or a quote between double quotes.
QString textoVirgulas(const QStringList &valores)
{
    QStringList partes;
    for (const QString &v : valores) {
        // Inner quotes are doubled before the value is wrapped, so the list can be split again: AB
        // and C D become AB,"C D", and a value A"B becomes "A""B".
        const bool aspas = v.contains(u' ') || v.contains(u',') || v.contains(u'"');
        partes << (aspas ? u'"' + QString(v).replace(u'"', QStringLiteral("\"\"")) + u'"' : v);
    }
    return partes.join(u',');
}

bool existe(Query &q)
{
    return q.first();
}

} // namespace

// A line without a row, or with any value other than 1, does not control the origin.
bool validaProcedenciaLinha(Database &db, double idLinhaProducao)
{
    Query q(db, QString::fromLatin1(kSqlValidaProcedenciaLinha));
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    return q.first() && q.integer(QStringLiteral("ATIVAR_VALIDACAO_PROCEDENCIA")) == 1;
}

QString siglaDestino(Database &db, double idDestinoAbate)
{
    Query q(db, QString::fromLatin1(kSqlSiglaDestino));
    q.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestinoAbate);
    return q.first() ? q.text(QStringLiteral("SIGLA")).trimmed() : QString();
}

QString procedenciasPermitidas(Database &db, double idOrdemProducao)
{
    Query q(db, QString::fromLatin1(kSqlProcedenciasPermitidas));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.exec();
    QStringList siglas;
    while (q.next())
        siglas << q.text(QStringLiteral("SIGLA"));
    // The text for an empty list goes into the same place of the refusal where the abbreviations
    // would stand, so the operator does not see a blank.
    if (siglas.isEmpty())
        return textoRecusa(textos::kNenhumaProcedencia);
    return textoVirgulas(siglas);
}

// An empty result means the origin is accepted. The two lookups that build the message run only
// after the permission query has found no row.
std::optional<Recusa> procedenciaPermitida(Database &db, double idOrdemProducao, double idDestinoProcedencia)
{
    Query q(db, QString::fromLatin1(kSqlProcedenciaPermitida));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestinoProcedencia);
    if (existe(q))
        return std::nullopt;
    return novaRecusa(
        textoRecusa(textos::kProcedenciaNaoPermitidaOrdem,
                    {siglaDestino(db, idDestinoProcedencia), procedenciasPermitidas(db, idOrdemProducao).trimmed()}),
        0, FormaMensagem::Erro, false, Cauda::Nenhuma);
}

QDate dataAbateRegistro(Database &db, double idRegistroAbate)
{
    Query q(db, QString::fromLatin1(kSqlDataAbateRegistro));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
    return q.first() ? q.value(QStringLiteral("DATA_ABATE")).toDate() : QDate();
}

// The answer is the opposite of the query's: a row found means the box has a dated record, so the
// result is false.
bool etiquetaSemQuarteioRegistro(Database &db, const QString &numeroCaixa)
{
    Query q(db, QString::fromLatin1(kSqlQuarteioComRegistro));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    return !existe(q);
}

ResultadoLoteAbate verificarLoteAbateEtiqueta(Database &db, const EntradaLoteAbate &e)
{
    ResultadoLoteAbate r;
    // The label setting is tested first, which spares the database lookup of exigeMesmaDataAbate
    // when it is 0. Leaving here keeps aplicada false, so the caller can tell "not checked" from
    // "checked and passed".
    if (e.loteAbateEtiqueta == 0 || !exigeMesmaDataAbate(db, e.idOrdemSelecionada, e.dataAbateMercadoDestino))
        return r;
    r.aplicada = true;
    // 1.
    const QDate abate = dataAbateRegistro(db, e.idRegistroAbate);
    // A record that is missing or has no date gives an invalid date, which differs from a valid
    // order date and is refused as well. The search for an order below runs only once the dates
    // agree.
    if (abate != e.dataAbateOrdem) {
        r.recusa = novaRecusa(textoRecusa(textos::kDataAbate, {dataCurta(abate)}), 15, FormaMensagem::Janela, true,
                              Cauda::Digitacao);
        return r;
    }
    // 2-3.
    Query ordem(db, QString::fromLatin1(kSqlOrdemDoLoteAbate));
    ordem.bind(QStringLiteral("ID_REGISTRO_ABATE"), e.idRegistroAbate);
    ordem.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto);
    ordem.bind(QStringLiteral("DATA"), e.dataProducao);
    ordem.bind(QStringLiteral("CODIGO_EMPRESA"), e.codigoEmpresa);
    ordem.bind(QStringLiteral("ESTACAO"), e.nomeTerminal);
    // Finding an order ends the check without a refusal, even if it is not the selected one; the
    // caller gets its key in idOrdemEncontrada and compares it with idOrdemSelecionada itself.
    if (ordem.first()) {
        r.idOrdemEncontrada = ordem.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
        return r;
    }
    // 4.
    if (e.versaoControleEstoque != 2 || e.erroUSB)
        return r;
    Query lote(db, QString::fromLatin1(kSqlLoteAbateDoRegistro));
    lote.bind(QStringLiteral("ID_REGISTRO_ABATE"), e.idRegistroAbate);
    // A record without a slaughter lot leaves both texts empty, but the refusal is still issued.
    const bool achou = lote.first();
    const QString numero = achou ? lote.text(QStringLiteral("NUMERO_LOTE")) : QString();
    const QString sequencia = achou ? lote.text(QStringLiteral("SEQUENCIA")) : QString();
    r.recusa = novaRecusa(
        textoRecusa(textos::kLoteAbateNaoCadastrado, {numero, sequencia, numeroTexto(e.idTabelaPcpSelecionada)}), 20,
        FormaMensagem::Dialogo, false, Cauda::Completa);
    return r;
}

// The tests run from cheap to costly: the dates and the lot in memory first, then the two database
// lookups. The test of lote must stay ahead of the uses of its fields, since it may hold no value.
// An unknown date on either side means there is nothing to compare, so no refusal follows.
std::optional<Recusa> verificarDataAbateEtiqueta(Database &db, const QDate &dataAbateOrdem,
                                                 const std::optional<LoteEtiqueta> &lote, double idOrdemProducao,
                                                 int dataAbateMercadoDestino)
{
    // Boxes of a quarter with a record are dated through their record, when read.
    if (!dataAbateOrdem.isValid() || !lote || !lote->dataAbate.isValid() ||
        !etiquetaSemQuarteioRegistro(db, lote->numeroCaixa) ||
        !exigeMesmaDataAbate(db, idOrdemProducao, dataAbateMercadoDestino))
        return std::nullopt;
    if (lote->dataAbate == dataAbateOrdem)
        return std::nullopt;
    return novaRecusa(textoRecusa(textos::kDataAbate, {dataCurta(lote->dataAbate)}), 15, FormaMensagem::Janela, true,
                      Cauda::Digitacao);
}

// Collects the receptions of the order, then asks whether the product came with one of them. The
// order and table keys used for the search are separate from the two of the list row, which serve
// only the message.
std::optional<Recusa> verificarProdutoRecepcao(Database &db, const QString &codigoProduto, double idOrdemProducao,
                                               double idTabelaPcp, double idOrdemLista, double idTabelaLista)
{
    // 1-2.
    Query recepcoes(db, QString::fromLatin1(kSqlRecepcoesDaOrdem));
    recepcoes.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    recepcoes.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    recepcoes.exec();
    QStringList numeros;
    QList<qlonglong> chaves;
    while (recepcoes.next()) {
        chaves << qlonglong(recepcoes.num(QStringLiteral("ID_RECEPCAO_PRODUTO")));
        // The same texts are used twice: joined by a bare comma for the array in the query, and by
        // a comma and blank for the message.
        numeros << QString::number(chaves.last());
    }
    // An order not tied to a reception puts no limit on the product.
    if (chaves.isEmpty())
        return std::nullopt;
    // 3-4. A product code that is not a number names no product.
    bool numerico = false;
    const qlonglong codigo = codigoProduto.trimmed().toLongLong(&numerico);
    // When the code is not numeric the query is skipped and control falls through to the refusal.
    if (numerico) {
        Query produto(db, QString::fromLatin1(kSqlProdutoRecepcionado));
        produto.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
        // Builds a PostgreSQL array literal, so receptions 12 and 15 become "{12,15}", which the
        // statement casts to bigint[]. One parameter thus carries a list of any length.
        produto.bind(QStringLiteral("RECEPCOES"), QLatin1Char('{') + numeros.join(u',') + QLatin1Char('}'));
        if (existe(produto))
            return std::nullopt;
    }
    return novaRecusa(
        textoRecusa(textos::kProdutoNaoRecepcionado,
                    {numeroTexto(idOrdemLista), numeroTexto(idTabelaLista), numeros.join(QStringLiteral(", "))}),
        18, FormaMensagem::Dialogo, false, Cauda::Nenhuma);
}

} // namespace rastreio
