/*
 * Lists accounting inconsistencies in a window, prints them on request and clears them afterwards.
 * processarInconsistenciasContabeis() drives it: a database function runs first, then the window
 * is built and its dataset opened, and the afterOpen signal fills the grid. The window is shown
 * only if there are rows, and blocks until it is closed. Grid and report take their columns from
 * one table, and the report prints the rows already held by the dataset without querying again.
 */
#include "plugin/inconsistencia.h"

#include "plugin/errorhook.h"
#include "plugin/utilities.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

struct Coluna
{
    const char *titulo;
    const char *campo;
};
// The order here is shared: the grid uses all entries, while the report pairs the first five with
// its fixed widths and gives the sixth the remaining width. A new or moved entry needs the report
// changed too.
const Coluna kColunas[] = {{"Empresa", "CODIGO_EMPRESA"}, {"Data", "DATA"},           {"Chave", "CHAVE"},
                           {"Espécie", "ESPECIE"},        {"Documento", "DOCUMENTO"}, {"Descrição", "DESCRICAO"}};

const char *const kProduto = "VORDO ERP - Desossa";

// Dates and timestamps show the date part only; a null date becomes an empty text.
QString textoCampo(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        return valor.toDate().toString(QString::fromLatin1(kFormatoData));
    return valor.toString();
}

} // namespace

// descricao is a 250-character cut for the grid; the full descricao_erro also comes through i.*
// and is what the report prints. Opening the query is left to the caller, and afterOpen must be
// connected before that or the grid stays empty.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent),
      Q_Inconsistencia(QStringLiteral("Q_Inconsistencia"),
                       QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao\n"
                                      "  FROM vordo_fis.inconsistencia_contabilizacao i\n"
                                      " ORDER BY i.data, i.especie"))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    resize(780, 420);
    B_Imprime = adicionarBotao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    connect(B_Imprime, &QToolButton::clicked, this, [this] { guarded([this] { B_ImprimeClick(); }); });

    auto *layout = new QVBoxLayout(conteudo());
    DBGrid1 = new QTableView(conteudo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_modelo = new QStandardItemModel(0, int(std::size(kColunas)), this);
    for (int c = 0; c < int(std::size(kColunas)); ++c) {
        m_modelo->setHeaderData(c, Qt::Horizontal, tr(kColunas[c].titulo));
        m_modelo->setHeaderData(c, Qt::Horizontal, Qt::AlignCenter, Qt::TextAlignmentRole);
    }
    DBGrid1->setModel(m_modelo);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    lblTotal = new QLabel(conteudo());
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    layout->addWidget(lblTotal);
    connect(&Q_Inconsistencia, &Dataset::afterOpen, this, &TF_ProcessarContabilizacaoInconsistencia::atualizarGrade);
    FormCreate();
}

// The period has the date from dataHoraServidor() at both ends, while the report's issue date
// comes from the local clock.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = nomeEmpresa(empresaAtual());
    const QString hoje = dataHoraServidor().date().toString(QString::fromLatin1(kFormatoData));
    sPeriodoContabil = hoje + tr(" a ") + hoje;
}

// Rebuilds the grid from nothing on each open; setRowCount(0) drops the rows but keeps the
// headers.
void TF_ProcessarContabilizacaoInconsistencia::atualizarGrade()
{
    m_modelo->setRowCount(0);
    for (int linha = 0; linha < Q_Inconsistencia.recordCount(); ++linha) {
        QList<QStandardItem *> itens;
        for (const Coluna &c : kColunas)
            itens << new QStandardItem(textoCampo(Q_Inconsistencia.fieldAt(linha, QString::fromLatin1(c.campo))));
        m_modelo->appendRow(itens);
    }
    lblTotal->setText(tr("Total:") + QLocale().toString(Q_Inconsistencia.recordCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);
    Relatorio(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::Relatorio(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(tr("Relação Inconsistências Contabilização"));
    QPainter p;
    if (!p.begin(&printer))
        throw DbError(tr("Não foi possível imprimir: impressora indisponível."));

    const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    const int dpi = printer.resolution();
    // Converts millimetres to printer dots, dropping the fraction: at 1200 dpi, mm(10) is 12000 /
    // 25.4, or 472.
    const auto mm = [dpi](double v) { return int(v * dpi / 25.4); };
    QFont normal(QStringLiteral("Arial"), 8);
    QFont negrito = normal;
    negrito.setBold(true);
    QFont titulo(QStringLiteral("Arial"), 12, QFont::Bold);
    // Column widths in mm: company, date, key, kind, document; the description takes the rest.
    const int larguras[] = {mm(16), mm(20), mm(30), mm(14), mm(26)};
    int xDescricao = pagina.left();
    for (int w : larguras)
        xDescricao += w;
    // The fixed columns use about 106 mm, so the description gets what is left of the printable
    // width.
    const int largDescricao = pagina.right() - xDescricao;
    const QString emissao = QDate::currentDate().toString(QString::fromLatin1(kFormatoData));

    int numeroPagina = 0;
    int y = 0;
    const int rodape = pagina.bottom() - mm(10);
    // Starts a page: raises the page number, prints title, company, period and column titles, and
    // leaves y at the first free line. It ends with the normal font, which the row measuring below
    // depends on.
    const auto cabecalho = [&] {
        ++numeroPagina;
        y = pagina.top();
        p.setFont(titulo);
        p.drawText(QRect(pagina.left(), y, pagina.width(), mm(8)), Qt::AlignCenter,
                   tr("Relação Inconsistências Contabilização"));
        y += mm(10);
        p.setFont(negrito);
        p.drawText(pagina.left(), y, tr("Empresa:") + u' ' + sEmpresaContabil);
        y += mm(5);
        p.drawText(pagina.left(), y, tr("Período:") + u' ' + sPeriodoContabil);
        y += mm(7);
        int x = pagina.left();
        for (int c = 0; c < 6; ++c) {
            const int w = c < 5 ? larguras[c] : largDescricao;
            p.drawText(QRect(x, y, w, mm(5)), Qt::AlignLeft | Qt::AlignVCenter, tr(kColunas[c].titulo));
            x += w;
        }
        y += mm(6);
        p.drawLine(pagina.left(), y, pagina.right(), y);
        y += mm(1);
        p.setFont(normal);
    };
    const auto fimPagina = [&] {
        p.setFont(normal);
        p.drawLine(pagina.left(), rodape, pagina.right(), rodape);
        const QRect linha(pagina.left(), rodape + mm(1), pagina.width(), mm(5));
        p.drawText(linha, Qt::AlignLeft, QString::fromLatin1(kProduto));
        p.drawText(linha, Qt::AlignHCenter, tr("Emissão:") + u' ' + emissao);
        p.drawText(linha, Qt::AlignRight, tr("Pag.:") + u' ' + QString::number(numeroPagina));
    };

    cabecalho();
    for (int linha = 0; linha < Q_Inconsistencia.recordCount(); ++linha) {
        const QString descricao = Q_Inconsistencia.fieldAt(linha, QStringLiteral("DESCRICAO_ERRO")).toString();
        // The full description grows downwards as far as it needs.
        const QRect medida = p.boundingRect(QRect(0, 0, largDescricao, 100000), Qt::TextWordWrap, descricao);
        const int altura = qMax(mm(5), medida.height());
        // A row that would reach within 1 mm of the footer line moves whole to the next page.
        // fimPagina() has to run before cabecalho(), which raises the number that the footer
        // prints.
        if (y + altura > rodape - mm(1)) {
            fimPagina();
            printer.newPage();
            cabecalho();
        }
        int x = pagina.left();
        for (int c = 0; c < 5; ++c) {
            p.drawText(QRect(x, y, larguras[c], altura), Qt::AlignLeft | Qt::AlignTop,
                       textoCampo(Q_Inconsistencia.fieldAt(linha, QString::fromLatin1(kColunas[c].campo))));
            x += larguras[c];
        }
        p.drawText(QRect(xDescricao, y, largDescricao, altura), Qt::TextWordWrap | Qt::AlignTop, descricao);
        y += altura + mm(1);
    }
    // The loop closes a page only when another follows, so the last one, or the only one of an
    // empty list, gets its footer here.
    fimPagina();
    p.end();
}

namespace {
// Both statements run in one Transaction, committed only after the second.
void zerarInconsistencias()
{
    Transaction tx;
    Query(QStringLiteral("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()")).exec();
    Query(QStringLiteral("DELETE FROM vordo_fis.inconsistencia_contabilizacao")).exec();
    tx.commit();
}
} // namespace

void processarInconsistenciasContabeis(QWidget *parent)
{
    // Runs outside the try: if it throws, nothing is cleared.
    Query(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()")).exec();
    try {
        auto tela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(parent);
        tela->Q_Inconsistencia.close();
        tela->Q_Inconsistencia.open();
        if (!tela->Q_Inconsistencia.isEmpty()) {
            QApplication::restoreOverrideCursor();
            tela->exec();
        }
    } catch (...) {
        // The list is cleared whatever happened; the error itself is still reported.
        zerarInconsistencias();
        throw;
    }
    // Reached once the window is closed and destroyed, so this call does not remove the rows while
    // the user is still reading or printing them.
    zerarInconsistencias();
}
