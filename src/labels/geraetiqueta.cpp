/*
 * Prints box labels on a worker thread with a database connection of its own. CriarEtq hands the
 * job its session parameters and starts it; run() then holds one process-wide lock, numbers the
 * box where needed and prints each copy. A layout goes one of two ways: a ZPL template filled from
 * each row, or a generated field query whose rows become a file or a Unicode text. Both ways take
 * their parameters from parametrosEtiqueta, which picks those the layout's SQL names. Messages to
 * the operator are shown on the application's thread while the job waits.
 */
#include "labels/geraetiqueta.h"

#include "labels/layoutetiqueta.h"
#include "labels/textosetiqueta.h"
#include "plugin/utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlRecord>

#include <cmath>

Q_LOGGING_CATEGORY(lcTarefa, "vordo.labels.job")

namespace {

// A layout that cannot be printed for a reason of its own (inactive, no free file name).
struct Cancelado
{
};

// The reason shown to the operator when Cancelado is caught, which carries no text itself.
const QString kCancelado = QStringLiteral("Operation aborted");

// A null that still has a type, so that a missing value is bound with the type its parameter
// declares.
QVariant nulo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

// The value converted to the parameter's type; false when it cannot be.
bool valorTipado(const TParametrosEtiqueta &p, QVariant *saida)
{
    if (!p.valor.isValid() || p.valor.isNull()) {
        *saida = nulo(p.tipoDados);
        return true;
    }
    // The conversion works on a copy, so vincular can still quote the original value in its
    // message when it fails, as it does for the text "abc" wanted as a Double.
    QVariant v = p.valor;
    if (v.typeId() == int(p.tipoDados)) {
        *saida = v;
        return true;
    }
    if (!v.convert(QMetaType(p.tipoDados)))
        return false;
    *saida = v;
    return true;
}

// Binds the names the SQL uses and no others; what the list holds beyond them is ignored. Throws
// DbError when a value does not convert to its declared type.
void vincular(Query &q, const TParametrosEtiquetaList &lista, const QStringList &usados)
{
    for (const QString &nome : usados) {
        const TParametrosEtiqueta *p = lista.GetParam(nome);
        if (!p)
            continue; // stays unbound: opening fails with the database layer's message
        QVariant v;
        if (!valorTipado(*p, &v))
            throw DbError(QStringLiteral("Atenção Problemas no parâmetro ") + p->nome + QStringLiteral(" com valor ") +
                          valorComoTexto(p->valor) + QStringLiteral(" e tipo de dados ") +
                          QString::number(numeroTipoDados(p->tipoDados)));
        q.bind(nome, v);
    }
}

} // namespace

// vincular quotes these numbers in its error text; a type outside the table gives 0.
int numeroTipoDados(QMetaType::Type tipo)
{
    switch (tipo) {
    case QMetaType::QString:
        return 1;
    case QMetaType::Int:
        return 3;
    case QMetaType::Double:
        return 6;
    case QMetaType::QDate:
        return 9;
    case QMetaType::QDateTime:
        return 11;
    default:
        return 0;
    }
}

// Ignores case and returns the first match when a name was added twice. The pointer leads into the
// list itself, so it must not be kept across a change to the list.
const TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    for (const TParametrosEtiqueta &p : m_itens)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Picks the template for the terminal's resolution, checks the layout and its parameters, reads
// the rows, and only then sends one filled template per row. Faults of the layout or its
// parameters throw ErroImpressao, while a failing query leaves as DbError; imprimirLayoutEtiqueta
// reports both.
bool TParametrosEtiquetaList::imprimirEtiquetaTemplate(Database &db, const QString &porta, double idLayout) const
{
    const QString id = valorComoTexto(idLayout);
    QString resolucao = QStringLiteral("1");
    {
        Query q(db, QStringLiteral("SELECT b.resolucao_impressora_zebra FROM vordo_pcp.parametro_balanca b "
                                   "WHERE b.codigo_empresa = :codigo_empresa AND b.estacao = :estacao"));
        q.bind(QStringLiteral("codigo_empresa"), empresaAtual(db)).bind(QStringLiteral("estacao"), obterNomeTerminal());
        // A terminal without a resolution prints at the first one, as one without a row does.
        if (q.first() && !q.isNull(QStringLiteral("resolucao_impressora_zebra")))
            resolucao = valorComoTexto(q.value(0));
    }

    Query layout(db,
                 QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300DPI, L.LAYOUT_ETIQUETA_600DPI "
                                "FROM vordo_ven.layout_exp L "
                                "WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP AND L.NOVO_LAYOUT = 1"));
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    if (!layout.first())
        throw ErroImpressao(QStringLiteral("Layout Etiqueta (") + id +
                            QStringLiteral(") não localizado. Por favor verifique."));
    const QString sql = layout.text(QStringLiteral("sql"));
    // Same order as dpi below: index i belongs to resolution i + 1, so "2" selects modelos[1], the
    // 300 dpi template.
    const QString modelos[3] = {layout.text(QStringLiteral("layout_etiqueta")),
                                layout.text(QStringLiteral("layout_etiqueta_300dpi")),
                                layout.text(QStringLiteral("layout_etiqueta_600dpi"))};
    if (sql.trimmed().isEmpty())
        throw ErroImpressao(QStringLiteral("O campo Comando SQL do Layout Etiqueta (") + id +
                            QStringLiteral(") está vazio. Por favor verifique."));
    const QString dpi[3] = {QStringLiteral("203"), QStringLiteral("300"), QStringLiteral("600")};
    QString modelo;
    for (int i = 0; i < 3; ++i) {
        if (resolucao != QString::number(i + 1))
            continue;
        // Only the template of the chosen resolution must be filled in; a layout may leave the
        // other two empty.
        if (modelos[i].trimmed().isEmpty())
            throw ErroImpressao(QStringLiteral("O campo Código ZPL ") + dpi[i] +
                                QStringLiteral(" dpi do Layout Etiqueta (") + id +
                                QStringLiteral(") está vazio. Por favor verifique."));
        modelo = modelos[i];
    }

    // Checked before binding, so the operator reads which parameter the layout asks for and not a
    // database error about an unbound name.
    const QStringList usados = parametrosDoSql(sql);
    for (const QString &nome : usados)
        if (!GetParam(nome))
            throw ErroImpressao(QStringLiteral("Parâmetro (") + nome +
                                QStringLiteral(") informado no SQL do Layout de Etiqueta (") + id +
                                QStringLiteral(") não previsto na Rotina de Impressão"));
    Query dados(db, sql);
    try {
        vincular(dados, *this, usados);
    } catch (const DbError &e) {
        throw ErroImpressao(e.message());
    }
    dados.exec();
    // Every row is read before the first label goes out: recording the layout's use is a
    // statement on the same connection, which would discard the rows still to be read.
    QList<QSqlRecord> linhas;
    while (dados.next())
        linhas << dados.raw().record();
    for (const QSqlRecord &linha : std::as_const(linhas)) {
        // Each use is recorded after its own label was sent. If the third of five labels fails,
        // two have been printed and recorded and the remaining ones are not tried.
        enviarTextoPorta(preencherTemplate(modelo, linha), porta);
        registrarUsoLayout(db, idLayout);
    }
    return true;
}

// A function-local static is built once, on first use, even when several threads arrive together.
// run() holds this lock for a whole job, so the labels of two jobs do not mix at the printer.
TFixCriticalSection &travaEtiquetas()
{
    static TFixCriticalSection trava;
    return trava;
}

// Writes a number into a picture of 0, # and comma, keeping the text before and after the
// placeholders. With "CX00000000", 1234 becomes "CX00001234": the prefix is "CX" and eight places
// are padded with zeros. A number wider than the picture is not cut: 123456 with "000" stays
// "123456".
QString formatarNumeroCaixa(double numero, const QString &picture)
{
    const qsizetype primeiro = picture.indexOf(QRegularExpression(QStringLiteral("[0#]")));
    // Without a placeholder the picture comes back as it is and the number does not appear in it.
    if (primeiro < 0)
        return picture;
    qsizetype ultimo = picture.size() - 1;
    while (ultimo > primeiro && !QStringLiteral("0#,").contains(picture[ultimo]))
        --ultimo;
    const QString corpo = picture.mid(primeiro, ultimo - primeiro + 1);
    // Both 0 and # count as padded places once the first 0 is reached: "#000" pads to three
    // digits, "0#0" also to three, and "###" to none.
    const qsizetype zero = corpo.indexOf(u'0');
    int minimo = 0;
    if (zero >= 0)
        for (qsizetype i = zero; i < corpo.size(); ++i)
            minimo += corpo[i] == u'0' || corpo[i] == u'#';
    // Rounded half away from zero on the absolute value; the sign is put back at the end, between
    // the prefix and the digits.
    QString digitos = QString::number(qint64(std::llround(std::fabs(numero))));
    // Zero in a picture with only # shows no digit at all.
    if (digitos == QLatin1String("0") && minimo == 0)
        digitos.clear();
    digitos = digitos.rightJustified(minimo, u'0');
    if (corpo.contains(u',')) {
        // Goes from right to left, so an inserted comma does not move the positions still to come:
        // "1234567" becomes "1234,567" and then "1,234,567".
        for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
            digitos.insert(i, u',');
    }
    return picture.left(primeiro) + (numero < 0 ? QStringLiteral("-") : QString()) + digitos + picture.mid(ultimo + 1);
}

// Takes the next value of the sequence and writes it in the company's picture, so each successful
// call uses up a number whether or not a label is printed. With the value 1234, no picture
// configured, imprime_empresa at 1 and factory code "7", the result is "00001234" followed by
// "007". Database failures pass to the caller.
QString novoNumeroCaixa(Database &db, const QVariant &codigoEmpresa, const QString &codigoFabrica)
{
    Query p(db, QStringLiteral("/*PRG #8214*/ SELECT p.*, e.sif, p.imprime_empresa "
                               "FROM vordo_pcp.parametro_numero_etiqueta p "
                               "JOIN vordo_fis.empresa e ON e.codigo_empresa = p.codigo_empresa "
                               "WHERE e.codigo_empresa = :codigo_empresa"));
    p.bind(QStringLiteral("codigo_empresa"),
           codigoEmpresa.isNull() ? nulo(QMetaType::Double) : QVariant(codigoEmpresa.toDouble()));
    QString picture;
    int imprimeEmpresa = 0;
    if (p.first()) {
        picture = p.text(QStringLiteral("formato_numero_caixa"));
        imprimeEmpresa = p.integer(QStringLiteral("imprime_empresa"));
    }
    // Covers both a company without a parameter row and a row with an empty format.
    if (picture.isEmpty())
        picture = QStringLiteral("00000000");
    const double n = proximoSequencial(QStringLiteral("VORDO_PCP.SQ_NUMERO_CAIXA"), db);
    QString numero = formatarNumeroCaixa(n, picture);
    if (imprimeEmpresa == 1)
        numero += formatarNumeroCaixa(codigoFabrica.toDouble(), QStringLiteral("000"));
    return numero;
}

// Returns a path that does not exist yet, without creating it; pasta must end with its separator,
// as the name is simply appended. The plain name is tried first, then names with the time from
// agora added. An empty result means that the plain name and eleven timed attempts were all taken.
QString escolherArquivoEtiqueta(const QString &pasta, const QString &numeroCaixa,
                                const std::function<QDateTime()> &agora)
{
    const QString base = pasta + QStringLiteral("etiqueta_") + numeroCaixa;
    QString nome = base;
    for (int tentativas = 0; QFile::exists(nome); ++tentativas) {
        if (tentativas == 11)
            return {};
        nome = base + agora().toString(QStringLiteral("ddMMyy_hh_mm_ss"));
    }
    return nome;
}

// The trailing slash is needed by escolherArquivoEtiqueta. A folder that could not be made shows
// up later, when imprimirRegistro opens its file.
QString pastaEtiquetas()
{
    const QString pasta = QDir::tempPath() + QStringLiteral("/VORDO/");
    QDir().mkpath(pasta);
    return pasta;
}

// Builds the parameter list from one table of names, types and value sources, keeping the rows
// whose name the SQL uses. modelo is true for template layouts: it admits the rows marked soModelo
// and gives DATA_VALIDADE as date and time, where the other way binds a plain date.
TParametrosEtiquetaList parametrosEtiqueta(const TEtiqueta &e, const QString &sql, bool modelo,
                                           const std::function<QVariant(const QString &)> &consultar)
{
    using T = QMetaType::Type;
    struct Linha
    {
        const char *nome;
        T tipo;
        // Deferred so that the database is asked only for names the SQL really uses. The functions
        // refer to e and consultar by reference and must not outlive this call.
        std::function<QVariant()> valor;
        bool soModelo;
    };
    auto banco = [&](const char *nome) { return [&consultar, nome] { return consultar(QString::fromLatin1(nome)); }; };
    const QList<Linha> tabela{
        {"ID_LOTE_ENTRADA", T::Double, [&] { return e.idLoteEntrada; }, false},
        {"NUMERO_CAIXA", T::QString, [&] { return QVariant(e.numeroCaixa); }, false},
        {"ID_IDIOMA", T::Double, [&] { return e.idIdioma; }, false},
        {"MAQUINA", T::QString, banco("MAQUINA"), false},
        {"DATA_IMPRESSA", T::QDateTime, [&] { return QVariant(e.dataImpressa); }, false},
        {"DATA_PRODUCAO", T::QDateTime, [&] { return QVariant(e.dataProducao); }, false},
        {"DATA", T::QDateTime, [&] { return QVariant(e.dataProducao); }, true},
        {"PESO", T::Double, [&] { return QVariant(e.pesoLiquido); }, false},
        {"NUMERO_LOTE", T::Double, [&] { return QVariant(e.numeroLote); }, false},
        {"DATA_VALIDADE", modelo ? T::QDateTime : T::QDate,
         [&] { return modelo ? QVariant(e.dataValidade) : QVariant(e.dataValidade.date()); }, false},
        {"QUANTIDADE", T::Double, [&] { return QVariant(double(e.qtdPC)); }, false},
        {"CODIGO_PRODUTO", T::QString, [&] { return QVariant(e.codigoProduto); }, false},
        {"TARA_CAIXA", T::Double, [&] { return QVariant(e.taraCaixa); }, false},
        {"TARA_EMBALAGEM", T::Double, [&] { return QVariant(e.taraEmbalagem); }, false},
        {"PESO_BRUTO", T::Double, [&] { return QVariant(e.pesoBruto); }, false},
        {"PESO_LIQUIDO", T::Double, [&] { return QVariant(e.pesoLiquido); }, false},
        {"SEQUENCIAL_PRODUTO", T::Double, [&] { return QVariant(e.sequencialProduto); }, false},
        {"CODIGO_EMPRESA", T::Double, banco("CODIGO_EMPRESA"), false},
        {"EMPRESA", T::Double, banco("EMPRESA"), false},
        {"CLIENTE", T::Double, [&] { return e.codigoCliente; }, false},
        {"CODIGO_FABRICA", T::QString, [&] { return QVariant(e.codigoFabricaCodBar); }, false},
        {"PRODUTO_SIMILAR", T::QString, [&] { return e.codigoProdutoSimilar; }, false},
        {"SEQUENCIAL_PRODUTO_SIMILAR", T::Double, [&] { return e.sequencialProdutoSimilar; }, false},
        {"ID_CARCACA_PESAGEM", T::Double, [&] { return e.idCarcacaPesagem; }, false},
        {"CRACHA", T::QString, [&] { return QVariant(e.cracha); }, false},
        {"DATA_ABATE", T::QDateTime, [&] { return e.dataAbate; }, false},
        {"EMPRESA_CONECTADA", T::Double, banco("EMPRESA_CONECTADA"), false},
        {"ID_PALLET", T::Double, [&] { return e.idPallet; }, false},
        {"ID_GANCHEIRA", T::Double, [&] { return e.idGancheira; }, false},
        {"BANDA", T::Int, [&] { return QVariant(e.banda); }, false},
        {"RASTREABILIDADE", T::QString, [&] { return QVariant(e.rastreabilidade); }, true},
        {"ID_TABELA_PCP", T::Double, [&] { return e.idTabelaPcp; }, true},
        {"ID_ITEM_TABELA_PCP", T::Double, [&] { return e.idItemTabelaPcp; }, true},
    };
    const QStringList usados = parametrosDoSql(sql);
    TParametrosEtiquetaList lista;
    for (const Linha &l : tabela) {
        const QString nome = QString::fromLatin1(l.nome);
        // A template-only name such as RASTREABILIDADE is left out when modelo is false, so
        // vincular finds no parameter and leaves it unbound.
        if ((l.soModelo && !modelo) || !usados.contains(nome))
            continue;
        lista.Add({nome, l.valor(), l.tipo});
    }
    return lista;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &e, AvisoEtiqueta aviso)
    : etiqueta(e), m_aviso(std::move(aviso))
{
    const QString alias = e.dataBaseName.trimmed();
    dataBaseNameThread = alias.isEmpty() ? QStringLiteral("data_base") : alias;
}

// Destroying a QThread that still runs is fatal, and run() uses this object's members, so
// destruction blocks until the job has ended.
TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    wait();
}

// Runs the notice on the application's thread and returns once it was handled. The direct call
// matters there, because a blocking queued call to one's own thread would deadlock. From the
// worker, the application's thread must be processing events and must not be waiting for this job
// or for the label lock, or neither can go on.
void TGeraEtiquetaTesteira::mostrarMensagem()
{
    if (!m_aviso)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    const QString texto = mensagemSincronizada;
    const int tamanho = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    if (!app || QThread::currentThread() == app->thread())
        m_aviso(texto, tamanho, som);
    else
        QMetaObject::invokeMethod(
            app, [&] { m_aviso(texto, tamanho, som); }, Qt::BlockingQueuedConnection);
}

void TGeraEtiquetaTesteira::avisar(const QString &texto, int tamanhoFonte)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = true;
    mostrarMensagem();
}

// True when a second copy is asked for and the reason or the lot is not a number above zero:
// reason 3 with a null lot is refused. A first copy is not checked.
bool segundaViaSemMotivo(const TEtiqueta &e)
{
    auto chave = [](const QVariant &v) {
        bool ok = false;
        const double n = v.isNull() ? 0 : v.toDouble(&ok);
        return ok && n > 0;
    };
    return e.seta2ViaImpressa && !(chave(e.idMotivoSegundaVia) && chave(e.idLoteEntrada));
}

// The job itself: refuses an incomplete second copy, takes the lock, connects, and then goes
// through the copies one by one. A printing fault that was already reported lets the next copy go
// on, whereas an exception reaching the outer handler ends the job and is logged.
void TGeraEtiquetaTesteira::run()
{
    // A second copy is only ever logged with its reason and lot: without them the job stops
    // here, before marking the box, instead of failing half-way in the database.
    if (segundaViaSemMotivo(etiqueta)) {
        avisar(QStringLiteral("É obrigatório informar o motivo da 2ª Via da Etiqueta!"), 20);
        return;
    }
    std::lock_guard<std::mutex> trava(travaEtiquetas().secao);
    try {
        // Created here and not in the constructor, because a Qt SQL connection may be used only by
        // the thread that created it.
        m_db = std::make_unique<Database>(dataBaseNameThread);
        m_db->afterConnect = aposConectar;
        try {
            m_db->open(conexao);
        } catch (const DbError &e) {
            // The server's reason on the operator's one line (it never holds the password).
            const QString motivo = e.message().simplified();
            qCWarning(lcTarefa).noquote() << "label job cannot connect:" << motivo;
            avisar(QCoreApplication::translate(textosetiqueta::kContexto, textosetiqueta::kSemConexao).arg(motivo), 20);
            m_db.reset();
            return;
        }

        etiqueta.iteracaoEtiquetas = 0;
        // A quantity of zero or less still prints one copy.
        if (etiqueta.qtdEtiquetas <= 0)
            etiqueta.qtdEtiquetas = 1;
        for (int i = 0; i < etiqueta.qtdEtiquetas; ++i) {
            ++etiqueta.iteracaoEtiquetas;
            // The first copy keeps a number it was given and each later copy gets a new one: three
            // copies starting from "00001234" print that number and two fresh ones. "ISENTO", in
            // upper or lower case, is kept for every copy.
            if (etiqueta.numeroCaixa.toUpper() != QLatin1String("ISENTO") &&
                (etiqueta.numeroCaixa.isEmpty() || etiqueta.iteracaoEtiquetas > 1))
                gerarNumeroCaixa();
            if (etiqueta.imprimeTesteira) {
                if (etiqueta.seta2ViaImpressa) {
                    // The box is marked before printing, and the mark is taken back below when the
                    // copy could not be printed.
                    marcarSegundaVia(1);
                    Query q(*m_db, QStringLiteral("INSERT INTO vordo_pcp.segunda_via (id_lote_entrada, "
                                                  "id_motivo_segunda_via, estacao) VALUES (:id_lote_entrada, "
                                                  ":id_motivo_segunda_via, :estacao)"));
                    q.bind(QStringLiteral("id_lote_entrada"), etiqueta.idLoteEntrada.isNull()
                                                                  ? nulo(QMetaType::Double)
                                                                  : etiqueta.idLoteEntrada.toDouble())
                        .bind(QStringLiteral("id_motivo_segunda_via"), etiqueta.idMotivoSegundaVia.isNull()
                                                                           ? nulo(QMetaType::Double)
                                                                           : etiqueta.idMotivoSegundaVia.toDouble())
                        .bind(QStringLiteral("estacao"), etiqueta.nomeTerminal)
                        .exec();
                }
                etiquetaImpressa = imprimirLayoutEtiqueta(etiqueta.idLayoutImpressao);
                // Set when the layout does not exist; the remaining copies would meet the same
                // fault and repeat the message.
                if (m_fimTarefa)
                    break;
                if (!etiquetaImpressa && etiqueta.seta2ViaImpressa)
                    marcarSegundaVia(0);
            }
            // Spaces out copies after one was printed, or when this job prints none; a failed
            // print goes on without the pause. The label lock stays held meanwhile.
            if (etiquetaImpressa || !etiqueta.imprimeTesteira)
                QThread::msleep(800);
        }
    } catch (const std::exception &e) {
        qCWarning(lcTarefa) << "label job ended:" << e.what();
    }
    // Closes the connection on the thread that opened it, and before the lock is released to the
    // next job.
    m_db.reset();
}

// Finds the box by the number currently in etiqueta, so marking and unmarking must happen before
// the next copy changes that number.
void TGeraEtiquetaTesteira::marcarSegundaVia(int valor)
{
    Query q(*m_db, QStringLiteral("/*PRG #8214*/ UPDATE vordo_pcp.lote_entrada SET segunda_via = :segunda_via "
                                  "WHERE numero_caixa = :numero_caixa"));
    q.bind(QStringLiteral("segunda_via"), valor).bind(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa).exec();
}

// The two steps fail separately. Without the factory code the label keeps the code it had and
// still gets a number; when the number itself fails it is left empty, so an old number is not
// reused for a new copy.
void TGeraEtiquetaTesteira::gerarNumeroCaixa()
{
    try {
        Query q(*m_db, QStringLiteral("/*PRG #8214*/ SELECT codigo_fabrica FROM vordo_pcp.linha_producao "
                                      "WHERE id_linha_producao = :id_linha_producao"));
        q.bind(QStringLiteral("id_linha_producao"), etiqueta.idLinhaProducao);
        if (q.first())
            etiqueta.codigoFabricaCodBar = valorComoTexto(q.value(0));
    } catch (const DbError &) {
    }
    try {
        const QVariant empresa =
            buscarValor(QStringLiteral("vordo_pcp.linha_producao"), QStringLiteral("codigo_empresa"),
                        QStringLiteral("id_linha_producao"), etiqueta.idLinhaProducao, {}, *m_db);
        etiqueta.numeroCaixa = novoNumeroCaixa(*m_db, empresa, etiqueta.codigoFabricaCodBar);
    } catch (const DbError &e) {
        qCInfo(lcTarefa) << "box number:" << e.message();
        etiqueta.numeroCaixa.clear();
    }
}

// Answers the names that parametrosEtiqueta leaves to the database. Both company names take the
// label's own company when no production line is set, and otherwise the line's. A line without a
// company falls back to the label's for a field layout, but stays null for a template.
QVariant TGeraEtiquetaTesteira::valorDoBanco(const QString &nome, bool modelo)
{
    if (nome == QLatin1String("MAQUINA"))
        return buscarValor(QStringLiteral("vordo_pcp.parametro_balanca"), QStringLiteral("id_parametro_balanca"),
                           QStringLiteral("upper(estacao)"), obterNomeTerminal().toUpper(), {}, *m_db);
    if (nome == QLatin1String("EMPRESA_CONECTADA"))
        return empresaAtual(*m_db);
    // CODIGO_EMPRESA and EMPRESA
    if (etiqueta.idLinhaProducao == 0)
        return etiqueta.codigoEmpresa;
    const QVariant daLinha = buscarValor(QStringLiteral("vordo_pcp.linha_producao"), QStringLiteral("codigo_empresa"),
                                         QStringLiteral("id_linha_producao"), etiqueta.idLinhaProducao, {}, *m_db);
    if (!modelo && (daLinha.isNull() || !daLinha.isValid()))
        return etiqueta.codigoEmpresa;
    return daLinha;
}

// Reads the layout and chooses the way it prints by NOVO_LAYOUT, where null counts as 0. Returns
// true when the label was sent; faults on the template way are told to the operator here and
// become false.
bool TGeraEtiquetaTesteira::imprimirLayoutEtiqueta(double layout)
{
    const QString id = valorComoTexto(layout);
    Query q(*m_db, QStringLiteral("/*PRG #8214*/ SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, "
                                  "L.ID_IDIOMA, L.SQL, L.ATIVO, COALESCE(L.NOVO_LAYOUT, 0) AS NOVO_LAYOUT "
                                  "FROM vordo_ven.layout_exp L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT"));
    q.bind(QStringLiteral("ID_LAYOUT"), layout);
    if (!q.first()) {
        avisar(QStringLiteral("Verifique a existência do Layout Informado(") + id + QStringLiteral(")!"), 20);
        m_fimTarefa = true;
        return false;
    }
    const QString sql = q.text(QStringLiteral("sql"));
    if (q.integer(QStringLiteral("novo_layout")) != 1)
        return imprimirRegistro(layout, q.text(QStringLiteral("descricao")), sql, q.integer(QStringLiteral("ativo")));

    const TParametrosEtiquetaList lista =
        parametrosEtiqueta(etiqueta, sql, true, [this](const QString &nome) { return valorDoBanco(nome, true); });
    try {
        return lista.imprimirEtiquetaTemplate(*m_db, etiqueta.portaImpressora, layout);
    } catch (const ErroImpressao &e) {
        avisar(e.message(), 20);
    } catch (const DbError &e) {
        avisar(e.message(), 20);
    }
    return false;
}

// Works in two stages: the try block prepares either a file or a text and notes which in fim, then
// the use is recorded and the switch sends what was prepared. Nothing reaches the printer while
// the queries can still fail.
bool TGeraEtiquetaTesteira::imprimirRegistro(double layout, const QString &descricao, const QString &sql, int ativo)
{
    const QString id = valorComoTexto(layout);
    QString arquivo;
    // Runs on every exit, including an exception from recording the use. The return value is
    // computed before locals are destroyed, so the file is still there while it is printed. The
    // Unicode flag is cleared so that it does not carry over to the next copy.
    struct Limpeza
    {
        QString *arquivo;
        bool *unicode;
        ~Limpeza()
        {
            if (!arquivo->isEmpty())
                QFile::remove(*arquivo);
            *unicode = false;
        }
    } limpeza{&arquivo, &Impressaodll};

    // Starts as Erro, so an exception anywhere in the preparation leads to the branch that sends
    // nothing.
    enum class Fim { Erro, SemLinhas, Arquivo, Texto } fim = Fim::Erro;
    QString texto;
    auto erro = [&](const QString &motivo) {
        avisar(QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n") + id +
                   QStringLiteral(" - ") + descricao + QStringLiteral("!\n\n") + motivo,
               9);
    };
    try {
        arquivo = escolherArquivoEtiqueta(pastaEtiquetas(), etiqueta.numeroCaixa);
        if (arquivo.isEmpty())
            throw Cancelado{};
        if (ativo == 0) {
            avisar(QStringLiteral("O Layout Informado(") + id +
                       QStringLiteral(") encontra-se inativo! Por favor, verifique!"),
                   20);
            // The operator sees two messages: the inactive layout first, then the general printing
            // error with the cancelled text.
            throw Cancelado{};
        }
        const TParametrosEtiquetaList lista =
            parametrosEtiqueta(etiqueta, sql, false, [this](const QString &nome) { return valorDoBanco(nome, false); });
        const QStringList usados = parametrosDoSql(sql);
        Query base(*m_db, sql);
        vincular(base, lista, usados);
        // Run for its column types, which decide the field expressions; the generated query then
        // needs the same parameters bound again.
        base.exec();
        const ConsultaGerada campos = gerarListaCampos(lerCamposLayout(*m_db, layout, VarianteCampos::Tarefa),
                                                       base.raw().record(), VarianteCampos::Tarefa);
        Impressaodll = campos.unicode;
        Query gerada(*m_db, consultaGerada(campos, sql));
        vincular(gerada, lista, usados);
        gerada.exec();
        QList<QSqlRecord> linhas;
        while (gerada.next())
            linhas << gerada.raw().record();

        // No rows means no label, so the message lists each parameter with its value to show what
        // the SQL was asked for.
        if (linhas.isEmpty()) {
            QString aviso = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (") + id +
                            QStringLiteral(") ! Parametros: ");
            for (const QString &nome : usados) {
                const TParametrosEtiqueta *p = lista.GetParam(nome);
                aviso += nome + QStringLiteral(" = ") + (p ? valorComoTexto(p->valor) : QString()) + u'\n';
            }
            aviso += QStringLiteral("Total parametros: ") + QString::number(usados.size());
            avisar(aviso, 20);
            fim = Fim::SemLinhas;
        } else if (!Impressaodll) {
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw DbError(f.errorString());
            // One printer line per text, ended by CR LF. The file is Latin-1, which cannot hold
            // other characters; layouts flagged as Unicode take the branch below.
            for (const QSqlRecord &linha : linhas)
                for (const QString &t : linhasDaLinha(linha))
                    f.write(t.toLatin1() + "\r\n");
            // Closed, and so written out, before imprimirArquivoEtiqueta is given its path.
            f.close();
            fim = Fim::Arquivo;
        } else {
            // All columns of all rows are joined with no separator, so line ends must come from
            // the values. A column with UNICODE in its name holds hexadecimal text and is decoded
            // first.
            for (const QSqlRecord &linha : linhas)
                for (int i = 0; i < linha.count(); ++i) {
                    const QString valor = valorComoTexto(linha.value(i));
                    texto += linha.fieldName(i).contains(QLatin1String("UNICODE")) ? hexParaTexto(valor) : valor;
                }
            fim = Fim::Texto;
        }
    } catch (const Cancelado &) {
        erro(kCancelado);
    } catch (const std::exception &e) {
        erro(QString::fromUtf8(e.what()));
    }

    // The layout's use is recorded before the label leaves for the printer; a failure here
    // ends the job.
    if (layout != 0)
        registrarUsoLayout(*m_db, layout);

    switch (fim) {
    case Fim::Arquivo:
        // The result is negated because true from this call counts as not printed. The sound flag
        // is dropped, as avisar turns the sound on itself.
        return !imprimirArquivoEtiqueta(arquivo, etiqueta.portaImpressora,
                                        [this](const QString &t, int tamanho, bool) { avisar(t, tamanho); });
    case Fim::Texto:
        try {
            enviarTextoPorta(texto, etiqueta.portaImpressora);
            return true;
        } catch (const ErroImpressao &) {
            return false;
        }
    case Fim::Erro:
    case Fim::SemLinhas:
        break;
    }
    return false;
}

// Returns a job that is already running and deletes itself after finishing, so the pointer may
// become invalid at any time and must not be deleted by the caller. The creating thread needs an
// event loop for that deletion.
TGeraEtiquetaTesteira *CriarEtq(const TEtiqueta &etiqueta, bool interna, AvisoEtiqueta aviso)
{
    Q_UNUSED(interna);
    auto *tarefa = new TGeraEtiquetaTesteira(etiqueta, std::move(aviso));
    try {
        // Copied on the calling thread before start(), so the worker does not touch the module's
        // own connection.
        tarefa->conexao = dataBase().parametrosSessao();
        tarefa->aposConectar = dataBase().afterConnect;
    } catch (const DbError &) {
        // No module connection: the job's own login fails and the operator is told.
    }
    // Connected before start(), so that even a job that ends at once is deleted.
    QObject::connect(tarefa, &QThread::finished, tarefa, &QObject::deleteLater);
    tarefa->start();
    return tarefa;
}
