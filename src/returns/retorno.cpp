/*
 * Holds the database work and the decision rules for returned deboning material, with no user
 * interface. A label is completed to its full form and looked up within an order, lerPeso and
 * conferir decide when a weight may be taken and whether it is acceptable, and gravarRetorno
 * stores it as a new stock lot plus a record linking that lot to the box that was read.
 * retornosDaOrdem lists those records and estornarRetorno deletes one together with its lot.
 * Saving and reversing each run in one transaction, so the lot and its record appear and disappear
 * together.
 */
#include "returns/retorno.h"

#include "labels/geraetiqueta.h"
#include "plugin/utilities.h"
#include "traceability/validacaoetiqueta.h"

namespace retorno {

namespace {

// Finds a box by number among the lots weighed into the given order. When the lot has no reception
// item of its own, the item comes from the return record that created the lot, so a box that was
// itself a return keeps its origin. A repeated number yields the newest lot, and a product without
// a material is still found because that join is optional.
const char *const kSqlDadosEtiqueta = R"SQL(
SELECT L.ID_LOTE_ENTRADA, L.SEQUENCIAL_PRODUTO, L.DATA_VALIDADE, L.DATA_PRODUCAO, L.TIPO_EMBALAGEM, L.ORIGEM,
       L.ID_IDIOMA, L.CODIGO_SIF, L.DATA_IMPRESSA,
       COALESCE(L.ID_ITEM_RECEPCAO_PRODUTO, EDR.ID_ITEM_RECEPCAO_PRODUTO) AS ID_ITEM_RECEPCAO_PRODUTO,
       PR.DESCRICAO, PR.CODIGO_PRODUTO, M.ID_LAYOUT_EXP, LI.DESCRICAO AS DESCRICAO_LINHA, T.DATA_PROGRAMACAO,
       PD.PESO AS PESO_DESOSSA, T.ID_TABELA_PCP AS ID_TABELA_PCP_PRODUCAO,
       (SELECT MIN(I.ID_IDIOMA) FROM VORDO_PCP.ITEM_TABELA_PCP I WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP)
           AS ID_IDIOMA_PCP
  FROM VORDO_PCP.LOTE_ENTRADA L
  LEFT JOIN VORDO_PEC.ENTRADA_DESOSSA_RETORNO EDR ON EDR.ID_LOTE_ENTRADA_RETORNO = L.ID_LOTE_ENTRADA
  JOIN VORDO_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
  JOIN VORDO_PCP.ORDEM_PRODUCAO ODP ON ODP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ODP.ID_TABELA_PCP
  JOIN VORDO_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  LEFT JOIN VORDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
   AND PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
 ORDER BY L.ID_LOTE_ENTRADA DESC
 LIMIT 1)SQL";

// An order table counts as active while it has a history row in situation A or E with no end date.
const char *const kSqlOrdemAtiva = R"SQL(
SELECT DISTINCT H.ID_TABELA_PCP
  FROM VORDO_PCP.HISTORICO_HORAS_TABELA_PCP H
  JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP
 WHERE H.SITUACAO IN ('A', 'E') AND H.DATA_FIM IS NULL AND H.ID_TABELA_PCP = :ID_TABELA_PCP)SQL";

// Sums by the lot that was read, not by the lots created from it, and without regard to the order.
// The COALESCE turns the sum over no returns into 0 instead of null.
const char *const kSqlPesoRetornado = R"SQL(
SELECT COALESCE(SUM(E.PESO_RETORNO), 0) AS PESO_RETORNO
  FROM VORDO_PEC.ENTRADA_DESOSSA_RETORNO E
  JOIN VORDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
 WHERE E.ID_LOTE_ENTRADA_LIDO = :ID_LOTE_ENTRADA)SQL";

// The same product may occur in several orders of one table; the sort makes the first row the
// lowest order id, which localizarProduto takes.
const char *const kSqlProduto = R"SQL(
SELECT DISTINCT PR.CODIGO_PRODUTO, PR.DESCRICAO, PD.ID_ORDEM_PRODUCAO
  FROM VORDO_PEC.PESAGEM_DESOSSA PD
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
  JOIN VORDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
 WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
 ORDER BY PD.ID_ORDEM_PRODUCAO)SQL";

// The search takes its filter from the CLAUSULA_IN row with key 71 instead of a bind, so the order
// table's id must be stored there before it runs. With no such row MAX gives null and the search
// finds nothing.
const char *const kSqlPesquisaProdutos = R"SQL(
SELECT DISTINCT PR.CODIGO_PRODUTO AS "Código", PR.DESCRICAO AS "Descrição"
  FROM VORDO_PEC.PESAGEM_DESOSSA PD
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
  JOIN VORDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
 WHERE OP.ID_TABELA_PCP = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 71))SQL";

// Lists the boxes of one product in one order, with the weight already returned from each. The
// order id is read from key 72 and the product code from key 73; both must be stored before the
// search runs, otherwise the list is empty.
const char *const kSqlPesquisaCaixas = R"SQL(
SELECT LE.NUMERO_CAIXA AS "Serial", LE.DATA_PRODUCAO AS "Data Produção", LE.DATA_VALIDADE AS "Data Validade",
       PD.PESO AS "Peso",
       COALESCE((SELECT SUM(E.PESO_RETORNO) FROM VORDO_PEC.ENTRADA_DESOSSA_RETORNO E
                  WHERE E.ID_LOTE_ENTRADA_LIDO = LE.ID_LOTE_ENTRADA), 0) AS "Peso Retornado"
  FROM VORDO_PCP.LOTE_ENTRADA LE
  JOIN VORDO_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
 WHERE PD.ID_ORDEM_PRODUCAO = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 72)
   AND PR.CODIGO_PRODUTO = (SELECT MAX(CI.NUMERO) FROM VORDO.CLAUSULA_IN CI WHERE CI.CHAVE = 73))SQL";

// The expiry date is cut to the day, and the label time comes from the database server's clock
// without fractions of a second, so it does not depend on the station's clock.
const char *const kSqlGravaDados = R"SQL(
INSERT /*PRG#5107*/ INTO VORDO_PCP.LOTE_ENTRADA
       (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO,
        DATA_VALIDADE, QUANTIDADE, TIPO_EMBALAGEM, TARA_TOTAL, REIMPRESSAO, PRODUCAO, REPROCESSAMENTO,
        TARA_EMBALAGEM, TARA_CAIXA, DATA_IMPRESSA, CODIGO_SIF, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO,
        QUARTEIO, DESOSSA, ORIGEM, DATA_ETIQUETA, NOME_TERMINAL, ID_TABELA_PCP, ID_ITEM_RECEPCAO_PRODUTO)
VALUES (:ID_LOTE_ENTRADA, :NUMERO_CAIXA, :DATA_PRODUCAO, :SEQUENCIAL_PRODUTO, :PESO, :TIPO_MOVIMENTO,
        :ESPECIE_MOVIMENTO, date_trunc('day', CAST(:DATA_VALIDADE AS timestamp)), :QUANTIDADE, :TIPO_EMBALAGEM,
        :TARA_TOTAL, 0, 1, 0, :TARA_EMBALAGEM, :TARA_CAIXA, :DATA_IMPRESSA, :CODIGO_SIF, :CODIGO_ALMOXARIFADO,
        :ID_ENDERECO_ALMOXARIFADO, 1, 1, :ORIGEM, date_trunc('second', statement_timestamp())::timestamp,
        :NOME_TERMINAL, :ID_TABELA_PCP, :ID_ITEM_RECEPCAO_PRODUTO))SQL";

// ID_LOTE_ENTRADA_LIDO is the box that was read and ID_LOTE_ENTRADA_RETORNO the lot created from
// it. Swapping them would break both the returned-weight sum and the reversal.
const char *const kSqlInsereRetorno = R"SQL(
INSERT INTO VORDO_PEC.ENTRADA_DESOSSA_RETORNO
       (ID_ENTRADA_DESOSSA_RETORNO, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA_LIDO, PESO_RETORNO, QTDE_PECAS_RETORNO,
        ID_LOTE_ENTRADA_RETORNO, ID_ITEM_RECEPCAO_PRODUTO)
VALUES (:ID_ENTRADA_DESOSSA_RETORNO, :ID_ORDEM_PRODUCAO, :ID_LOTE_ENTRADA_LIDO, :PESO_RETORNO, :QTDE_PECAS_RETORNO,
        :ID_LOTE_ENTRADA_RETORNO, :ID_ITEM_RECEPCAO_PRODUTO))SQL";

// The descending id puts the newest return first, and the reversal dialog relies on this to offer
// the latest one. A return whose lot no longer exists is left out by the inner join.
const char *const kSqlRetornosDaOrdem = R"SQL(
SELECT E.ID_ENTRADA_DESOSSA_RETORNO, E.ID_ORDEM_PRODUCAO, E.PESO_RETORNO, E.QTDE_PECAS_RETORNO,
       E.ID_LOTE_ENTRADA_RETORNO, SUBSTR(PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO, 1, 250) AS DESCRICAO_PRODUTO,
       LE.NUMERO_CAIXA, LE.PESO, LE.DATA_PRODUCAO, LE.DATA_VALIDADE, LE.QUANTIDADE, LE.EXPEDIDO, LE.CANCELADO
  FROM VORDO_PEC.ENTRADA_DESOSSA_RETORNO E
  JOIN VORDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
 WHERE E.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
 ORDER BY E.ID_ENTRADA_DESOSSA_RETORNO DESC)SQL";

QString sql(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Replaces an invalid or null value by a null that carries the column's type, so the bind still
// tells what kind of value the parameter holds.
QVariant nuloSeVazio(const QVariant &v, QMetaType::Type tipo)
{
    return v.isValid() && !v.isNull() ? v : QVariant(QMetaType(tipo));
}

// An invalid QDate becomes a typed null instead of being bound as a date.
QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

// Pads a short label with zeros to 16 characters. Text that already has 16 or more, or exactly the
// length given as parameter, is returned unchanged.
QString completarEtiqueta(const QString &texto, int qtdDigitosParametro)
{
    if (texto.size() >= 16 || qtdDigitosParametro == texto.size())
        return texto;
    const qsizetype qtdDig = 16 - texto.size();
    // With no R or A in front, an R is added and takes one of the missing places: 123 lacks 13
    // characters, so it becomes R, 12 zeros and 123.
    if (!texto.startsWith(u'R') && !texto.startsWith(u'A'))
        return u'R' + QString(qtdDig - 1, u'0') + texto;
    // An existing prefix stays in front and the zeros go behind it: A12 becomes A, 13 zeros and
    // 12.
    return texto.left(1) + QString(qtdDig, u'0') + texto.mid(1);
}

// Completes text typed by hand. Reader text, the literal PA and text of 16 or more characters are
// returned as they are, without a database query.
QString etiquetaDigitada(Database &db, const QString &texto, bool manual)
{
    if (texto == QLatin1String("PA") || !manual || texto.size() >= 16)
        return texto;
    const rastreio::LayoutCaixa layout = rastreio::localizaParametros(db, int(texto.size()));
    // The layout is searched by the text's length. When none is found the 0 cannot equal the
    // length of a non-empty text, so the label is padded.
    return completarEtiqueta(texto, layout.encontrado ? layout.qtdDigitos : 0);
}

// Gives nullopt when the number is unknown or the box was not weighed into this order; the two
// cases are not told apart.
std::optional<EtiquetaLida> localizarEtiqueta(Database &db, const QString &numeroCaixa, double idOrdemProducao)
{
    Query q(db, sql(kSqlDadosEtiqueta));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa).bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    if (!q.first())
        return std::nullopt;
    EtiquetaLida e;
    e.idLoteEntrada = q.num(QStringLiteral("ID_LOTE_ENTRADA"));
    e.sequencialProduto = q.num(QStringLiteral("SEQUENCIAL_PRODUTO"));
    e.dataValidade = q.value(QStringLiteral("DATA_VALIDADE")).toDate();
    e.dataProducao = q.value(QStringLiteral("DATA_PRODUCAO")).toDate();
    // The packaging type, origin, SIF code, print date and reception item are kept as variants, so
    // that a null in the database is written as null again by gravarRetorno and does not turn into
    // 0 or an empty text.
    e.tipoEmbalagem = q.value(QStringLiteral("TIPO_EMBALAGEM"));
    e.origem = q.value(QStringLiteral("ORIGEM"));
    e.idIdioma = q.value(QStringLiteral("ID_IDIOMA"));
    e.codigoSif = q.value(QStringLiteral("CODIGO_SIF"));
    e.dataImpressa = q.value(QStringLiteral("DATA_IMPRESSA"));
    e.idItemRecepcaoProduto = q.value(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"));
    e.descricao = q.text(QStringLiteral("DESCRICAO"));
    e.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    e.idLayoutExp = q.value(QStringLiteral("ID_LAYOUT_EXP"));
    e.descricaoLinha = q.text(QStringLiteral("DESCRICAO_LINHA"));
    e.dataProgramacao = q.value(QStringLiteral("DATA_PROGRAMACAO")).toDate();
    e.pesoDesossa = q.num(QStringLiteral("PESO_DESOSSA"));
    e.idTabelaPcpProducao = q.num(QStringLiteral("ID_TABELA_PCP_PRODUCAO"));
    e.idIdiomaPcp = q.value(QStringLiteral("ID_IDIOMA_PCP"));
    return e;
}

// The existence of a row is the answer; its content is not read.
bool ordemAtivaNoControle(Database &db, double idTabelaPcp)
{
    Query q(db, sql(kSqlOrdemAtiva));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    return q.first();
}

// Total weight already returned from the box that was read, in all its returns so far.
double pesoRetornado(Database &db, double idLoteEntradaLido)
{
    Query q(db, sql(kSqlPesoRetornado));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntradaLido);
    return q.first() ? q.num(QStringLiteral("PESO_RETORNO")) : 0;
}

// Turns a product code into the number the queries compare with. Outer spaces are dropped, so "
// 1010 " gives 1010, while an empty text, letters or a decimal comma give nullopt, and the callers
// then answer without querying.
std::optional<double> codigoNumerico(const QString &codigoProduto)
{
    bool ok = false;
    const double codigo = codigoProduto.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(codigo) : std::nullopt;
}

// Finds the product among those weighed in the order table and returns its description with the
// lowest matching order id. A code that is not numeric is treated like an unknown product.
std::optional<ProdutoRetorno> localizarProduto(Database &db, double idTabelaPcp, const QString &codigoProduto)
{
    const std::optional<double> codigo = codigoNumerico(codigoProduto);
    if (!codigo)
        return std::nullopt;
    Query q(db, sql(kSqlProduto));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp).bind(QStringLiteral("CODIGO_PRODUTO"), *codigo);
    if (!q.first())
        return std::nullopt;
    return ProdutoRetorno{q.text(QStringLiteral("DESCRICAO")), q.num(QStringLiteral("ID_ORDEM_PRODUCAO"))};
}

// True only when the product exists and its flag is 1; an unknown or non-numeric code means no
// label.
bool imprimeEtiquetaProduto(Database &db, const QString &codigoProduto)
{
    const std::optional<double> codigo = codigoNumerico(codigoProduto);
    if (!codigo)
        return false;
    Query q(db, QStringLiteral("SELECT IMPRIMIR_ETIQUETA_PRODUCAO FROM VORDO_VEN.PRODUTO "
                               "WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), *codigo);
    return q.first() && q.integer(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")) == 1;
}

QString sqlPesquisaProdutos()
{
    return sql(kSqlPesquisaProdutos);
}

QString sqlPesquisaCaixas()
{
    return sql(kSqlPesquisaCaixas);
}

// Returns the first rule broken, so the order of the tests decides which reason the operator sees
// when several apply. The comparison with the label's weight comes last, once a label, a product
// and a positive net weight are known to be there.
Recusa conferir(const Conferencia &c)
{
    if (c.tara < 0)
        return Recusa::TaraNegativa;
    if (c.etiqueta.isEmpty())
        return Recusa::SemEtiqueta;
    if (c.produto.isEmpty())
        return Recusa::SemProduto;
    if (c.liquido <= 0)
        return Recusa::PesoZerado;
    // Compared to the gram: what was weighed is kept with three decimals.
    const auto gramas = [](double kg) { return qRound64(kg * 1000); };
    // Each weight is rounded to whole grams before adding, so binary fractions cannot tip the
    // result. With 25.500 on the label and 10.200 already returned, 15.300 gives 25500 against
    // 25500 and passes, while 15.301 is refused.
    if (gramas(c.pesoEtiqueta) < gramas(c.jaRetornado) + gramas(c.liquido))
        return Recusa::PesoAcimaDaEtiqueta;
    return Recusa::Nenhuma;
}

// Decides what one scale reading leads to. novaPesagem belongs to the caller and carries over
// between readings: it is set here when the scale has been emptied, and never cleared here, so the
// caller must clear it once a box is taken. Otherwise the box still on the scale could be
// confirmed again.
AcaoPeso lerPeso(double bruto, bool estavel, double pesoMinimo, bool automatica, bool &novaPesagem)
{
    if (!estavel) {
        // A load still moving can arm the next weighing when it drops below the minimum, but it is
        // never confirmed.
        if (!novaPesagem && bruto < pesoMinimo)
            novaPesagem = true;
        return AcaoPeso::Aguardar;
    }
    if (!novaPesagem && (bruto == 0 || bruto <= pesoMinimo))
        novaPesagem = true; // the scale was emptied: the next box may be confirmed
    // Zero or a negative weight is passed on for display and goes no further.
    if (bruto <= 0)
        return AcaoPeso::Mostrar;
    // With a minimum of 2 and a box just taken, a stable 15 waits because the scale was not
    // emptied. A reading of 1.2 then arms the weighing but is itself too light, and the next
    // stable 14.8 goes through.
    if (!novaPesagem || bruto < pesoMinimo)
        return AcaoPeso::Aguardar;
    // In automatic mode the weight is confirmed at once; otherwise confirmation is merely released
    // for the operator.
    return automatica ? AcaoPeso::Confirmar : AcaoPeso::Liberar;
}

// Stores a return as a new lot and the record that ties it to the box read. It returns the new ids
// and box number. Any exception leaves before the commit, so a lot is not kept without its record.
RetornoGravado gravarRetorno(Database &db, const NovoRetorno &r)
{
    Transaction transacao(db);
    RetornoGravado g;
    g.idLoteEntrada = proximoSequencial(QStringLiteral("VORDO_PCP.SQ_LOTE_ENTRADA"), db);
    g.numeroCaixa = novoNumeroCaixa(db, r.destino.codigoEmpresa, r.destino.codigoFabrica);
    // A lot must not be stored without a box number, since the label and the later reversal search
    // depend on it.
    if (g.numeroCaixa.isEmpty())
        throw DbError(QStringLiteral("Número de caixa não gerado."));
    const EtiquetaLida &e = r.etiqueta;
    Query lote(db, sql(kSqlGravaDados));
    // The new lot inherits product, dates, packaging, origin and reception item from the box read,
    // while the net weight, pieces and tare come from this weighing. Its order table is the one
    // the box was weighed into.
    lote.bind(QStringLiteral("ID_LOTE_ENTRADA"), g.idLoteEntrada)
        .bind(QStringLiteral("NUMERO_CAIXA"), g.numeroCaixa)
        .bind(QStringLiteral("DATA_PRODUCAO"), data(e.dataProducao))
        .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto)
        .bind(QStringLiteral("PESO"), r.liquido)
        .bind(QStringLiteral("TIPO_MOVIMENTO"), nuloSeVazio(r.destino.tipoMovimento, QMetaType::Double))
        .bind(QStringLiteral("ESPECIE_MOVIMENTO"), nuloSeVazio(r.destino.especieMovimento, QMetaType::QString))
        .bind(QStringLiteral("DATA_VALIDADE"), data(e.dataValidade))
        .bind(QStringLiteral("QUANTIDADE"), r.pecas)
        .bind(QStringLiteral("TIPO_EMBALAGEM"), nuloSeVazio(e.tipoEmbalagem, QMetaType::Double))
        .bind(QStringLiteral("TARA_TOTAL"), r.tara)
        .bind(QStringLiteral("TARA_EMBALAGEM"), 0.0)
        .bind(QStringLiteral("TARA_CAIXA"), 0.0)
        .bind(QStringLiteral("DATA_IMPRESSA"), nuloSeVazio(e.dataImpressa, QMetaType::QDate))
        .bind(QStringLiteral("CODIGO_SIF"), nuloSeVazio(e.codigoSif, QMetaType::Double))
        .bind(QStringLiteral("CODIGO_ALMOXARIFADO"), nuloSeVazio(r.destino.codigoAlmoxarifado, QMetaType::Double))
        .bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
              nuloSeVazio(r.destino.idEnderecoAlmoxarifado, QMetaType::Double))
        .bind(QStringLiteral("ORIGEM"), nuloSeVazio(e.origem, QMetaType::QString))
        .bind(QStringLiteral("NOME_TERMINAL"), r.destino.nomeTerminal)
        .bind(QStringLiteral("ID_TABELA_PCP"), e.idTabelaPcpProducao)
        .bind(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"), nuloSeVazio(e.idItemRecepcaoProduto, QMetaType::Double))
        .exec();
    // Inserted after the lot because it refers to the lot's new id. Its net weight is what later
    // counts against the box read.
    g.idEntradaDesossaRetorno = proximoSequencial(QStringLiteral("VORDO_PEC.SQ_ENTRADA_DESOSSA_RETORNO"), db);
    Query registro(db, sql(kSqlInsereRetorno));
    registro.bind(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"), g.idEntradaDesossaRetorno)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), r.idOrdemProducao)
        .bind(QStringLiteral("ID_LOTE_ENTRADA_LIDO"), e.idLoteEntrada)
        .bind(QStringLiteral("PESO_RETORNO"), r.liquido)
        .bind(QStringLiteral("QTDE_PECAS_RETORNO"), r.pecas)
        .bind(QStringLiteral("ID_LOTE_ENTRADA_RETORNO"), g.idLoteEntrada)
        .bind(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"), nuloSeVazio(e.idItemRecepcaoProduto, QMetaType::Double))
        .exec();
    transacao.commit();
    return g;
}

// Returns a snapshot, newest first, or an empty list for an order without returns. The shipped and
// cancelled marks in it may be out of date by the time of a reversal, so estornarRetorno reads
// them again.
QList<RetornoRegistrado> retornosDaOrdem(Database &db, double idOrdemProducao)
{
    Query q(db, sql(kSqlRetornosDaOrdem));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao).exec();
    QList<RetornoRegistrado> lista;
    while (q.next()) {
        RetornoRegistrado r;
        r.idEntradaDesossaRetorno = q.num(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"));
        r.idOrdemProducao = q.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
        r.pesoRetorno = q.num(QStringLiteral("PESO_RETORNO"));
        r.qtdePecasRetorno = q.num(QStringLiteral("QTDE_PECAS_RETORNO"));
        r.idLoteEntradaRetorno = q.num(QStringLiteral("ID_LOTE_ENTRADA_RETORNO"));
        r.descricaoProduto = q.text(QStringLiteral("DESCRICAO_PRODUTO"));
        r.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA"));
        r.peso = q.num(QStringLiteral("PESO"));
        r.dataProducao = q.value(QStringLiteral("DATA_PRODUCAO")).toDate();
        r.dataValidade = q.value(QStringLiteral("DATA_VALIDADE")).toDate();
        r.quantidade = q.num(QStringLiteral("QUANTIDADE"));
        r.expedido = q.integer(QStringLiteral("EXPEDIDO"));
        r.cancelado = q.integer(QStringLiteral("CANCELADO"));
        lista.append(r);
    }
    return lista;
}

// Deletes a return and the lot it created, or gives the reason for refusing. Each refusal returns
// before the commit, so nothing it did up to then is kept.
RecusaEstorno estornarRetorno(Database &db, const QVariant &codigoEmpresa, const RetornoRegistrado &r)
{
    Transaction transacao(db);
    // The company is set before the lot is read or deleted. A code that does not convert to a
    // number is sent as 0.
    Query empresa(db, QStringLiteral("SELECT pkg_vordo.set_empresa(:codigo_empresa)"));
    empresa.bind(QStringLiteral("codigo_empresa"), codigoEmpresa.toDouble()).exec();
    // FOR UPDATE locks the lot until the transaction ends, so another station cannot ship or
    // cancel it between these checks and the delete.
    Query lote(db, QStringLiteral("SELECT EXPEDIDO, CANCELADO FROM VORDO_PCP.LOTE_ENTRADA "
                                  "WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA FOR UPDATE"));
    lote.bind(QStringLiteral("ID_LOTE_ENTRADA"), r.idLoteEntradaRetorno);
    // The lot may have been deleted since the list was loaded, for instance by a reversal at
    // another station.
    if (!lote.first())
        return RecusaEstorno::Inexistente;
    if (lote.integer(QStringLiteral("EXPEDIDO")) == 1)
        return RecusaEstorno::Expedido;
    if (lote.integer(QStringLiteral("CANCELADO")) == 1)
        return RecusaEstorno::Cancelado;
    // The record goes first because it points at the lot; deleting the lot first would leave it
    // referring to a row that is gone.
    Query retorno(db, QStringLiteral("DELETE FROM VORDO_PEC.ENTRADA_DESOSSA_RETORNO C "
                                     "WHERE C.ID_ENTRADA_DESOSSA_RETORNO = :ID_ENTRADA_DESOSSA_RETORNO"));
    retorno.bind(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"), r.idEntradaDesossaRetorno).exec();
    // Anything other than one deleted row means the record no longer matches the list, so the lot
    // is kept as well.
    if (retorno.rowsAffected() != 1)
        return RecusaEstorno::Inexistente;
    Query apagar(db, QStringLiteral("DELETE FROM VORDO_PCP.LOTE_ENTRADA E WHERE E.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
    apagar.bind(QStringLiteral("ID_LOTE_ENTRADA"), r.idLoteEntradaRetorno).exec();
    // Reached only when the record was deleted and the delete of the lot raised no error.
    transacao.commit();
    return RecusaEstorno::Nenhuma;
}

} // namespace retorno
