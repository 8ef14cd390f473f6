/*
 * Runs modal search dialogs that list a caller's select in a grid and hand back values from the
 * chosen row. TF_PesquisaGlobal5 and its subclass share abrir, which wraps the statement through
 * pesquisasql and waits in exec() while searches and title clicks rewrite the SQL and reopen
 * Query. TF_PesquisaGlobal changes only a parameter of its statement, while
 * TF_PesquisaGlobal5Report copies the rows into its own model so they can be ticked and hidden.
 * Results must be read after exec() returns and before Query is closed.
 */
#include "framework/pesquisaglobal.h"

#include "plugin/errorhook.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// Wait cursor for one scope. Qt stacks override cursors, so the destructor undoes exactly one
// push, even when a query throws.
struct CursorEspera
{
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The view doesn't take ownership of modelo. Editing is off so that a double click can mean a pick
// instead of opening an editor.
QTableView *novaGrade(QWidget *parent, QAbstractItemModel *modelo)
{
    auto *grade = new QTableView(parent);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

// eventFilter passes in events of any kind, so the type test has to come before the cast.
bool ehEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

void irParaPrimeira(QTableView *grade)
{
    if (grade->model() && grade->model()->rowCount() > 0)
        grade->setCurrentIndex(grade->model()->index(0, 0));
}

} // namespace

// ---------------------------------------------------------------------------------------------

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : TF_PesquisaGlobal5(Variante::Grade5, parent) {}

// m_variante must be set before montar runs, because the search button and the operator order
// depend on it.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(Variante variante, QWidget *parent)
    : TF_Global_Form5(parent), Query(QStringLiteral("Query")), m_variante(variante)
{
    setObjectName(variante == Variante::Grade5 ? QStringLiteral("F_PesquisaGlobal5")
                                               : QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(tr("Pesquisa "));
    resize(540, 438);
    montar();
}

void TF_PesquisaGlobal5::montar()
{
    B_OK = adicionarBotao(QStringLiteral("B_OK"), tr("&OK"), {});
    B_Cancela = adicionarBotao(QStringLiteral("B_Cancela"), tr("&Cancela"), {});
    if (m_variante == Variante::Grade5)
        B_Localiza = adicionarBotao(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    else
        B_Localiza = adicionarBotao(QStringLiteral("B_Pesquisa"), tr("&Pesquisar"), {});
    B_Tabela = adicionarBotao(QStringLiteral("B_Tabela"), tr("&Tabela"), {});
    mostrarNaBarra(B_Tabela, false);

    auto *layout = new QVBoxLayout(conteudo());
    Panel1 = new QWidget(conteudo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *painel = new QVBoxLayout(Panel1);
    auto *linha1 = new QHBoxLayout;
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    if (m_variante == Variante::Grade5)
        ComboBox2->addItems({tr("Iniciado"), tr("Finalizado"), tr("Contendo"), QStringLiteral("="), QStringLiteral("<"),
                             QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    else
        ComboBox2->addItems({tr("Contendo"), tr("Iniciado"), tr("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                             QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    // The operator's condition is chosen by its fixed name, whatever language the list shows.
    static const char *const operadores5[] = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    static const char *const operadores2[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    // The operator arrays must keep the same order and length as the lists given to addItems, as
    // item i gets name i; a mismatch would show one operator and run another. The order also gives
    // operadorPadrao its meaning: 1 is Iniciado in Grade5 but Contendo in Pesquisa2.
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemData(i,
                               QString::fromLatin1(m_variante == Variante::Grade5 ? operadores5[i] : operadores2[i]));
    linha1->addWidget(Word_Search, 1);
    linha1->addWidget(ComboBox1);
    linha1->addWidget(ComboBox2);
    painel->addLayout(linha1);
    auto *linha2 = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(tr("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(tr("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(tr("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    for (QRadioButton *r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        linha2->addWidget(r);
    linha2->addStretch(1);
    painel->addLayout(linha2);
    layout->addWidget(Panel1);
    DBGrid1 = novaGrade(conteudo(), &Query);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(DBGrid1, 1);

    Pesquisar1 = new QAction(tr("&Localizar"), this);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Pesquisar1);
    // Enter and Escape are read by the form itself, so that Enter in the search text searches.
    OK1 = new QAction(tr("OK"), this);
    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1 = new QAction(tr("Cancela"), this);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Localizar1 = new QAction(tr("Localizar"), Word_Search);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Word_Search->installEventFilter(this);

    // textChanged fires only on a change, so the empty starting text needs this explicit disable.
    // From here on the enabled state stands for "there is a word to search", and the F3 and Enter
    // handlers test it.
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    connect(B_OK, &QToolButton::clicked, this, [this] { accept(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { reject(); });
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded([this] { B_LocalizaClick(); }); });
    connect(Pesquisar1, &QAction::triggered, this, [this] {
        if (B_Localiza->isEnabled())
            guarded([this] { B_LocalizaClick(); });
    });
    // Enter in the word field searches and then moves to the grid, so a second Enter reaches
    // keyPressEvent and accepts the row.
    connect(Localizar1, &QAction::triggered, this, [this] {
        if (B_Localiza->isEnabled())
            guarded([this] { B_LocalizaClick(); });
        DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { guarded([this, coluna] { CliqueTitulo(coluna); }); });
    // A reset can bring new columns, so ROWID is hidden again by name. Hiding leaves the logical
    // column numbers alone, so CliqueTitulo still counts ROWID. Moving to the first row gives
    // Enter something to accept at once.
    connect(&Query, &Dataset::modelReset, this, [this] {
        if (m_variante == Variante::Grade5)
            for (int c = 0; c < Query.columnCount(); ++c)
                DBGrid1->setColumnHidden(c, Query.headerData(c, Qt::Horizontal)
                                                    .toString()
                                                    .compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0);
        irParaPrimeira(DBGrid1);
    });
}

bool TF_PesquisaGlobal5::Open(const QString &sql, int colunaResultado, QVariant &resultado, const QString &colunaOrdem,
                              pgStyle estilo, int operadorPadrao, int colunaPadrao)
{
    return abrir(sql, colunaResultado, resultado, colunaOrdem, estilo, operadorPadrao, colunaPadrao);
}

// Shared by both Open methods. resultado is cleared first, so a cancel leaves it null. The return
// is also false when OK is pressed on an empty grid or the picked value itself is NULL.
bool TF_PesquisaGlobal5::abrir(const QString &sql, int colunaResultado, QVariant &resultado, const QString &colunaOrdem,
                               pgStyle estilo, int operadorPadrao, int colunaPadrao)
{
    resultado = QVariant();
    m_colunaResultado = colunaResultado;
    {
        ::Query descricao(pesquisasql::descrever(sql));
        // WHERE false brings the column names without rows. They are kept as the server spells
        // them because they are later put in double quotes, where case counts. The class is
        // written ::Query since the member Query hides it.
        descricao.exec();
        const QSqlRecord registro = descricao.raw().record();
        m_colunas.clear();
        for (int c = 0; c < registro.count(); ++c)
            m_colunas << registro.fieldName(c);
    }
    Query.close();
    Query.setSql(pesquisasql::envolver(sql, colunaOrdem));
    Query.open();

    const bool palavra = estilo == pgStyle::pgWordSearch;
    mostrarNaBarra(B_Localiza, palavra);
    Panel1->setVisible(palavra);
    // F3 needs its own switch: its handler looks only at B_Localiza's enabled state, which follows
    // the text and can still be true from a word typed in an earlier search.
    Pesquisar1->setEnabled(palavra);
    // Passes the style to showEvent, which runs inside exec().
    setProperty("tag", palavra ? 1 : 0);
    if (palavra) {
        ComboBox1->clear();
        for (const QString &coluna : std::as_const(m_colunas))
            if (m_variante != Variante::Grade5 || coluna.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) != 0)
                ComboBox1->addItem(coluna);
        // colunaPadrao counts the names offered in the list, not the columns of the select. With
        // ROWID, CODIGO and NOME in Grade5, 2 gives index 1, NOME, while colunaResultado 2 means
        // CODIGO. Out-of-range defaults are clamped: operadorPadrao 12 becomes index 8, the last
        // of nine.
        ComboBox1->setCurrentIndex(qBound(0, colunaPadrao - 1, ComboBox1->count() - 1));
        ComboBox2->setCurrentIndex(qBound(0, operadorPadrao - 1, ComboBox2->count() - 1));
    }

    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : Query.recNo();
        if (linha >= 0 && linha < Query.recordCount())
            resultado = Query.record(linha).value(colunaResultado - 1);
    }
    Query.close();
    return ok && !resultado.isNull();
}

// Word_Search keeps the text of the last search, so it is selected to let typing replace it.
void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    if (property("tag").toInt() == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent *event)
{
    if (ehEnter(event)) {
        OK1->trigger();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Cancela1->trigger();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

// Returning true stops Enter here. Otherwise the line edit would let it go on to keyPressEvent,
// which would accept the current row instead of searching.
bool TF_PesquisaGlobal5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Word_Search && ehEnter(event)) {
        Localizar1->trigger();
        return true;
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

void TF_PesquisaGlobal5::reabrir()
{
    Query.close();
    Query.open();
}

// Replaces the previous word condition rather than adding to it, and keeps the current ORDER BY.
// If aplicarCondicao throws, Query hasn't been touched yet.
void TF_PesquisaGlobal5::B_LocalizaClick()
{
    CursorEspera espera;
    pesquisasql::Caixa caixa = pesquisasql::Caixa::Identico;
    if (RadioMaiuscula->isChecked())
        caixa = pesquisasql::Caixa::Maiusculas;
    else if (RadioMinuscula->isChecked())
        caixa = pesquisasql::Caixa::Minusculas;
    QString valor;
    // currentText is found in m_colunas because the list was filled from it. Typing cal with
    // Maiúsculas and Contendo gives the parameter value %CAL%.
    const QString sql =
        pesquisasql::aplicarCondicao(Query.sql(), m_colunas, ComboBox1->currentText(),
                                     ComboBox2->currentData().toString(), caixa, Word_Search->text(), valor);
    Query.setSql(sql);
    Query.setParam(QLatin1String(pesquisasql::kParametro), valor);
    reabrir();
    if (m_variante == Variante::Grade5 && Query.recordCount() == 1) {
        // One row found is the pick.
        DBGrid1->setCurrentIndex(Query.index(0, 0));
        accept();
    }
}

// coluna is the header's logical index, which matches m_colunas position by position. The new
// order replaces the old one and is ascending; the WHERE of an earlier search stays in the SQL,
// and its parameter value isn't set again here.
void TF_PesquisaGlobal5::CliqueTitulo(int coluna)
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    CursorEspera espera;
    Query.setSql(pesquisasql::ordenar(Query.sql(), m_colunas, m_colunas[coluna]));
    reabrir();
}

// ---------------------------------------------------------------------------------------------

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : TF_PesquisaGlobal5(Variante::Pesquisa2, parent)
{
    B_Pesquisa = B_Localiza;
}

bool TF_PesquisaGlobal2::Open(const QString &sql, int colunaResultado, QVariant &resultado, pgStyle estilo,
                              int operadorPadrao, int colunaPadrao)
{
    // The empty order makes envolver leave out ORDER BY; a title click can still add one, since
    // the order marker is written either way.
    return abrir(sql, colunaResultado, resultado, QString(), estilo, operadorPadrao, colunaPadrao);
}

// ---------------------------------------------------------------------------------------------

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : TF_Global_Form5(parent), Query(QStringLiteral("Query"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(tr("Pesquisa "));
    resize(540, 438);
    B_OK = adicionarBotao(QStringLiteral("B_OK"), tr("&OK"), {});
    B_Cancela = adicionarBotao(QStringLiteral("B_Cancela"), tr("&Cancela"), {});
    B_Pesquisa = adicionarBotao(QStringLiteral("B_Pesquisa"), tr("&Pesquisar"), {});
    auto *layout = new QVBoxLayout(conteudo());
    Panel1 = new QWidget(conteudo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *painel = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioGroup1 = new QComboBox(Panel1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->addItems({tr("Conteúdo"), tr("Iniciado por"), tr("Terminado por")});
    painel->addWidget(Word_Search, 1);
    painel->addWidget(RadioGroup1);
    layout->addWidget(Panel1);
    DBGrid1 = novaGrade(conteudo(), &Query);
    layout->addWidget(DBGrid1, 1);
    connect(B_OK, &QToolButton::clicked, this, [this] { accept(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { reject(); });
    connect(B_Pesquisa, &QToolButton::clicked, this, [this] { guarded([this] { B_PesquisaClick(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(&Query, &Dataset::modelReset, this, [this] { irParaPrimeira(DBGrid1); });
}

// The word is upper-cased here, so the caller's statement has to compare against upper-case text
// to ignore case. For " cal " the choices give %CAL%, CAL% and %CAL in list order; an empty word
// gives %% or %, which under LIKE match any non-null text.
void TF_PesquisaGlobal::B_PesquisaClick()
{
    CursorEspera espera;
    const QString texto = Word_Search->text().trimmed().toUpper();
    QString valor;
    switch (RadioGroup1->currentIndex()) {
    case 1:
        valor = texto + u'%';
        break;
    case 2:
        valor = u'%' + texto;
        break;
    default:
        valor = u'%' + texto + u'%';
        break;
    }
    Query.setParam(QStringLiteral("WordSearch"), valor);
    Query.close();
    Query.open();
}

// Executar never opens Query itself; the rows come from this first search, run while the dialog is
// being shown. It runs with the panel hidden too, because the parameter needs a value either way.
void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    Panel1->setVisible(WordSearch);
    guarded([this] { B_PesquisaClick(); });
    if (WordSearch)
        Word_Search->setFocus(Qt::OtherFocusReason);
    else
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Cancel leaves resultado and GetResults empty. On OK the whole row is copied before Query closes,
// so GetResults works until the next Executar. The return is false when the ResultColumn value is
// NULL, though the row is kept.
bool TF_PesquisaGlobal::Executar(QVariant &resultado)
{
    resultado = QVariant();
    m_resultados.clear();
    const bool ok = exec() == QDialog::Accepted;
    const int linha = DBGrid1->currentIndex().row();
    if (ok && linha >= 0 && linha < Query.recordCount()) {
        const QSqlRecord registro = Query.record(linha);
        for (int c = 0; c < registro.count(); ++c)
            m_resultados << registro.value(c);
        resultado = registro.value(ResultColumn - 1);
    }
    Query.close();
    return ok && !resultado.isNull();
}

// value() yields an invalid QVariant when coluna is outside 1..ResultCount(), for example after a
// cancel.
QVariant TF_PesquisaGlobal::GetResults(int coluna) const
{
    return m_resultados.value(coluna - 1);
}

// ---------------------------------------------------------------------------------------------

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : TF_Global_Form5(parent), Query(QStringLiteral("Query"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    setWindowTitle(tr("Pesquisa "));
    resize(540, 438);
    B_OK = adicionarBotao(QStringLiteral("B_OK"), tr("&OK"), {});
    B_Cancela = adicionarBotao(QStringLiteral("B_Cancela"), tr("&Cancela"), {});
    B_MarcarTodos = adicionarBotao(QStringLiteral("B_MarcarTodos"), tr("&Marcar"), tr("Marcar todos"));
    B_DesmarcarTodos = adicionarBotao(QStringLiteral("B_DesmarcarTodos"), tr("&Desmarcar"), tr("Desmarcar todos"));
    B_Inverter = adicionarBotao(QStringLiteral("B_Inverter"), tr("In&verter"), tr("Inverter a seleção"));
    auto *layout = new QVBoxLayout(conteudo());
    cmbSituacao = new QComboBox(conteudo());
    cmbSituacao->setObjectName(QStringLiteral("cmbSituacao"));
    cmbSituacao->addItems({tr("Todos"), tr("Ativos"), tr("Inativos")});
    layout->addWidget(cmbSituacao);
    // Row n of this model must stay row n of Query, because filtrar and Open read the original
    // values by that number; sorting or removing rows here would return the wrong ones.
    m_modelo = new QStandardItemModel(this);
    DBGrid1 = novaGrade(conteudo(), m_modelo);
    layout->addWidget(DBGrid1, 1);
    connect(B_OK, &QToolButton::clicked, this, [this] { accept(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { reject(); });
    connect(B_MarcarTodos, &QToolButton::clicked, this, [this] { marcar(1); });
    connect(B_DesmarcarTodos, &QToolButton::clicked, this, [this] { marcar(0); });
    connect(B_Inverter, &QToolButton::clicked, this, [this] { marcar(2); });
    // Connected after addItems, which already moves the index from -1 to 0, so building the list
    // doesn't call filtrar.
    connect(cmbSituacao, &QComboBox::currentIndexChanged, this, [this] { filtrar(); });
}

// Choice 1 wants active rows and 2 inactive ones: with choice 2, N isn't active, so false == false
// shows it, while S gives false == true and hides it. NULL reads as empty text and counts as
// inactive.
void TF_PesquisaGlobal5Report::filtrar()
{
    const int indiceAtivo = Query.columnIndex(m_parametros.colunaAtivo.toUpper());
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        bool visivel = true;
        if (indiceAtivo >= 0 && cmbSituacao->currentIndex() > 0) {
            const QString valor = Query.record(linha).value(indiceAtivo).toString().trimmed().toUpper();
            const bool ativo = valor == QLatin1String("S") || valor == QLatin1String("1") ||
                               valor == QLatin1String("A") || valor == QLatin1String("TRUE");
            visivel = (cmbSituacao->currentIndex() == 1) == ativo;
        }
        DBGrid1->setRowHidden(linha, !visivel);
    }
}

void TF_PesquisaGlobal5Report::marcar(int modo)
{
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        if (DBGrid1->isRowHidden(linha))
            continue;
        QStandardItem *item = m_modelo->item(linha, 0);
        const bool marcado = item->checkState() == Qt::Checked;
        const bool novo = modo == 2 ? !marcado : modo == 1;
        item->setCheckState(novo ? Qt::Checked : Qt::Unchecked);
    }
}

QVariantList TF_PesquisaGlobal5Report::Open(const TParametrosPesquisa &parametros)
{
    m_parametros = parametros;
    Query.close();
    Query.setSql(parametros.sql);
    Query.open();
    // clear() drops the columns as well as the rows, and setHeaderData ignores a column that
    // doesn't exist yet, so the count has to be set before the titles.
    m_modelo->clear();
    m_modelo->setColumnCount(Query.columnCount());
    for (int c = 0; c < Query.columnCount(); ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal, Query.headerData(c, Qt::Horizontal));
    for (int linha = 0; linha < Query.recordCount(); ++linha) {
        QList<QStandardItem *> itens;
        const QSqlRecord registro = Query.record(linha);
        for (int c = 0; c < registro.count(); ++c) {
            auto *item = new QStandardItem(registro.value(c).toString());
            item->setEditable(false);
            if (c == 0 && parametros.multiplaSelecao) {
                item->setCheckable(true);
                item->setCheckState(Qt::Unchecked);
            }
            itens << item;
        }
        m_modelo->appendRow(itens);
    }
    for (QToolButton *b : {B_MarcarTodos, B_DesmarcarTodos, B_Inverter})
        mostrarNaBarra(b, parametros.multiplaSelecao);
    cmbSituacao->setVisible(!parametros.colunaAtivo.isEmpty());
    cmbSituacao->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the list already stands at 0, so the filter is applied to
    // the new rows explicitly.
    filtrar();

    QVariantList valores;
    // Ticked rows count even while cmbSituacao hides them. Values come from Query, as the items
    // hold only text. With rows 0 and 2 ticked those two are returned; with none ticked, or in
    // single selection, the current row is.
    if (exec() == QDialog::Accepted) {
        for (int linha = 0; linha < m_modelo->rowCount(); ++linha)
            if (parametros.multiplaSelecao && m_modelo->item(linha, 0)->checkState() == Qt::Checked)
                valores << Query.record(linha).value(parametros.colunaResultado - 1);
        const int atual = DBGrid1->currentIndex().row();
        if (valores.isEmpty() && atual >= 0 && atual < Query.recordCount())
            valores << Query.record(atual).value(parametros.colunaResultado - 1);
    }
    Query.close();
    return valores;
}
