/*
 * Builds the weighing station's screen in code: small helpers create and name the widgets,
 * TRadioGroup wraps a row of radio buttons as one indexed choice, and the
 * TCF_PesagemDesossaDetalhe constructor lays everything out from top to bottom. The constructor
 * sets starting states but connects no signals. The widgets end up in members that the
 * TF_PesagemDesossaDetalhe methods read and write, and some visibilities, checks and texts set
 * here are later taken as data for the weighing record. Order matters in places: a container and
 * its layout must exist before the helpers that fill them run.
 */
#include "framework/numedit.h"
#include "station/pesagemdesossadetalhe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its concrete type, so a widget can be created, named and assigned
// to its member in one expression without a cast.
template <typename W> W *nomear(W *widget, const char *nome)
{
    widget->setObjectName(QString::fromLatin1(nome));
    return widget;
}

// Captions that nobody needs to look up later are created without a name; findChild and "#name"
// style rules cannot reach those individually.
QLabel *rotulo(const QString &texto, QWidget *parent, const char *nome = nullptr)
{
    auto *l = new QLabel(texto, parent);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A caption over a large number: the weight display of an operator standing at the scale.
QWidget *mostrador(QWidget *parent, QLabel *&titulo, const QString &textoTitulo, QLabel *&valor, const char *nome,
                   const char *nomeTitulo)
{
    auto *caixa = new QWidget(parent);
    auto *layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    // titulo and valor are references to the caller's pointers, so this call is also what sets
    // members such as lblBruto and Label8. They must not be used before mostrador has run.
    titulo = rotulo(textoTitulo, caixa, nomeTitulo);
    titulo->setStyleSheet(QStringLiteral("color: #d0d0d0; font-size: 14pt; font-weight: bold;"));
    valor = rotulo(QStringLiteral("0"), caixa, nome);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setMinimumWidth(180);
    valor->setStyleSheet(QStringLiteral("color: #40ff40; font-family: monospace; font-size: 36pt; font-weight: bold;"));
    layout->addWidget(titulo);
    layout->addWidget(valor);
    return caixa;
}

// Takes no focus, so clicking the search button leaves the cursor in the field it belongs to.
QToolButton *botaoBusca(QWidget *parent, const char *nome)
{
    auto *b = nomear(new QToolButton(parent), nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A later setStyleSheet on the field replaces this sheet as a whole, which is why Edit1 and Edit6
// repeat the 14pt size when they set their own colours.
QLineEdit *campo(QWidget *parent, const char *nome, int largura)
{
    auto *e = nomear(new QLineEdit(parent), nome);
    e->setMinimumWidth(largura);
    e->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    return e;
}

TNumEdit *numero(QWidget *parent, const char *nome, int decimais)
{
    auto *e = nomear(new TNumEdit(parent), nome);
    e->setDecimals(decimais);
    e->setMaximumWidth(110);
    return e;
}

// The box comes with an empty grid already installed; cells can be added through its layout()
// without creating one.
QGroupBox *painelTotal(QWidget *parent, const char *nome, const QString &titulo)
{
    auto *g = nomear(new QGroupBox(titulo, parent), nome);
    auto *layout = new QGridLayout(g);
    layout->setContentsMargins(6, 4, 6, 4);
    return g;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(const QStringList &itens, QWidget *parent) : QGroupBox(parent)
{
    // Each button's id in the group is its position in the list, so an id and an item index are
    // the same number throughout this class.
    m_grupo = new QButtonGroup(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], this);
        r->setStyleSheet(QStringLiteral("font-size: 12pt;"));
        m_grupo->addButton(r, i);
        layout->addWidget(r);
    }
    // An empty list has no button 0, hence the test. Checking the button here announces nothing:
    // the signal is connected afterwards, and idClicked is not emitted by setChecked anyway.
    if (auto *primeiro = m_grupo->button(0))
        primeiro->setChecked(true);
    connect(m_grupo, &QButtonGroup::idClicked, this, &TRadioGroup::escolhido);
}

// Gives null for an index that has no button, since the group finds none and the cast passes the
// null through.
QRadioButton *TRadioGroup::item(int indice) const
{
    return qobject_cast<QRadioButton *>(m_grupo->button(indice));
}

int TRadioGroup::count() const
{
    return int(m_grupo->buttons().size());
}

// The way for code to change the choice. It emits mudou but not editando, and checking the button
// does not come back through escolhido, because idClicked reports clicks and not setChecked.
// Setting the current index again does nothing.
void TRadioGroup::setItemIndex(int indice)
{
    if (indice == m_indice)
        return;
    // Stored before the signal goes out, so that a slot of mudou reading the index already finds
    // the new one.
    m_indice = indice;
    if (QAbstractButton *b = m_grupo->button(indice))
        b->setChecked(true);
    emit mudou();
}

// The way for the operator to change the choice. On a click from item 0 to item 3, editando goes
// out while the stored index is still 0, then the index becomes 3 and mudou follows. Slots of
// editando can therefore still act on the choice being left. Clicking the current item again emits
// neither signal.
void TRadioGroup::escolhido(int indice)
{
    if (indice == m_indice)
        return;
    emit editando();
    m_indice = indice;
    emit mudou();
}

// ---------------------------------------------------------------------------------------------

QToolButton *TCF_PesagemDesossaDetalhe::teclaFuncao(const QString &nome, const QString &texto)
{
    // Needs ToolBar2 and its layout to exist already, because the button is added to that layout
    // below. Keys appear from left to right in the order of the calls.
    auto *b = new QToolButton(ToolBar2);
    b->setObjectName(nome);
    b->setText(texto);
    // The keys never take the focus, so a click on one leaves the operator's cursor where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(40);
    b->setStyleSheet(QStringLiteral("QToolButton { font-size: 10pt; font-weight: bold; color: navy; }"
                                    "QToolButton:disabled { color: gray; }"));
    ToolBar2->layout()->addWidget(b);
    return b;
}

TCF_PesagemDesossaDetalhe::TCF_PesagemDesossaDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    setWindowTitle(tr("Detalhes Entrada Produção"));
    resize(1280, 1024);

    // The station neither inserts nor saves records of its own through the base's buttons.
    mostrarNaBarra(B_Novo, false);
    mostrarNaBarra(B_Grava, false);
    B_ConfLeitor = adicionarBotao(QStringLiteral("B_ConfLeitor"), tr("&Leitor"), tr("Configurar o leitor"));
    b_Impressora = adicionarBotao(QStringLiteral("b_Impressora"), tr("&Impressora"), tr("Escolher a impressora"));
    btnRetornarMateriaPrima = adicionarBotao(QStringLiteral("btnRetornarMateriaPrima"), tr("&Retornar Matéria-Prima"),
                                             tr("Retornar matéria-prima ao estoque"));
    btnRetornarMateriaPrima->setMinimumWidth(170);
    B_CarregarGRF =
        adicionarBotao(QStringLiteral("B_CarregarGRF"), tr("&Carregar GRF"), tr("Carregar gráficos na impressora"));
    B_CarregarGRF->setMinimumWidth(110);

    // Nearly all that follows has this area, or a panel inside it, as parent, and is destroyed
    // with it; the grid's model and the timer belong to the form itself.
    QWidget *area = conteudo();
    auto *principal = new QVBoxLayout(area);
    principal->setContentsMargins(6, 4, 6, 4);
    principal->setSpacing(4);

    // --- Top: selection on the left, the weight display on the right --------------------------
    auto *topo = new QHBoxLayout;
    auto *selecao = new QGridLayout;
    selecao->setHorizontalSpacing(6);
    selecao->setVerticalSpacing(4);

    lblLote = rotulo(tr("Lote<Ctrl+F2>"), area, "lblLote");
    Edit4 = campo(area, "Edit4", 120);
    SpeedButton12 = botaoBusca(area, "SpeedButton12");
    Label16 = rotulo(QString(), area, "Label16");
    Label16->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    lblProduto = rotulo(tr("Produto <Ctrl+F3>"), area, "lblProduto");
    Edit3 = campo(area, "Edit3", 120);
    SpeedButton1 = botaoBusca(area, "SpeedButton1");
    Label13 = rotulo(QString(), area, "Label13");
    Label13->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold;"));
    lblOrdemProducao = rotulo(tr("O. P."), area, "lblOrdemProducao");
    cmbOrdemProducao = nomear(new QComboBox(area), "cmbOrdemProducao");
    cmbOrdemProducao->setMinimumWidth(300);
    // Keeps the combo's size hint from following its longest entry: a long order description is
    // cut off in the box instead of widening the selection side and squeezing the weight display.
    cmbOrdemProducao->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtOrdemProducao = rotulo(QString(), area, "txtOrdemProducao");
    txtOrdemProducao->setStyleSheet(QStringLiteral("color: red; font-size: 16pt; font-weight: bold;"));
    lblTerminal = rotulo(tr("Terminal"), area, "lblTerminal");
    txtTerminal = rotulo(QString(), area, "txtTerminal");
    txtTerminal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Label24 = rotulo(tr("Forma Entrada"), area, "Label24");
    // The order of the captions fixes the indices: Balança is 0, Manual 1, Leitor 2 and Leitor e
    // Balança 3. A caption inserted in the middle would shift the index of those after it.
    cxRadioGroup1 = new TRadioGroup({tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")}, area);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    // Names the buttons cxRadioGroup1_0 to cxRadioGroup1_3, the number being the item index.
    for (int i = 0; i < cxRadioGroup1->count(); ++i)
        cxRadioGroup1->item(i)->setObjectName(QStringLiteral("cxRadioGroup1_%1").arg(i));
    lblBalanca = rotulo(tr("Balança"), area, "lblBalanca");
    cmbBalanca = nomear(new QComboBox(area), "cmbBalanca");

    selecao->addWidget(lblLote, 0, 0);
    selecao->addWidget(Edit4, 0, 1);
    selecao->addWidget(SpeedButton12, 0, 2);
    selecao->addWidget(Label16, 0, 3, 1, 3);
    selecao->addWidget(lblProduto, 1, 0);
    selecao->addWidget(Edit3, 1, 1);
    selecao->addWidget(SpeedButton1, 1, 2);
    selecao->addWidget(Label13, 1, 3, 1, 3);
    selecao->addWidget(lblOrdemProducao, 2, 0);
    // Spans columns 1 to 4 and leaves column 5 to the red order text beside it.
    selecao->addWidget(cmbOrdemProducao, 2, 1, 1, 4);
    selecao->addWidget(txtOrdemProducao, 2, 5);
    selecao->addWidget(Label24, 3, 0);
    selecao->addWidget(cxRadioGroup1, 3, 1, 1, 5);
    selecao->addWidget(lblBalanca, 4, 0);
    selecao->addWidget(cmbBalanca, 4, 1, 1, 2);
    selecao->addWidget(lblTerminal, 4, 3, Qt::AlignRight);
    selecao->addWidget(txtTerminal, 4, 4, 1, 2);
    // Column 4 takes the spare width, so the captions and search buttons stay next to their fields
    // when the window grows.
    selecao->setColumnStretch(4, 1);

    auto *pesagem = new QVBoxLayout;
    Panel9 = nomear(new QWidget(area), "Panel9");
    Panel9->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the object name so that the dark background stays on the panel itself
    // and is not inherited by the labels inside. Renaming Panel9 would silently drop it.
    Panel9->setStyleSheet(QStringLiteral("#Panel9 { background: #101010; border-radius: 4px; }"));
    auto *visor = new QHBoxLayout(Panel9);
    visor->setContentsMargins(4, 4, 4, 4);
    visor->addWidget(mostrador(Panel9, lblBruto, tr("Bruto"), Label8, "Label8", "lblBruto"));
    // Label19 is more than a display: dadosPesagem strips the commas from its text and converts
    // the rest to a number for the recorded tare. It must hold a bare number such as -2.500, with
    // no unit or caption.
    visor->addWidget(mostrador(Panel9, lblTara, tr("Tara"), Label19, "Label19", "lblTara"));
    visor->addWidget(mostrador(Panel9, lblLiquido, tr("Líquido"), Label22, "Label22", "lblLiquido"));
    // Replaces the green sheet set by mostrador, so font and size are repeated and only the colour
    // differs. It has to come after the call that creates the label.
    Label19->setStyleSheet(
        QStringLiteral("color: #ffd040; font-family: monospace; font-size: 36pt; font-weight: bold;"));

    auto *controlesPesagem = new QHBoxLayout;
    B_Confirma = nomear(new QPushButton(tr("F5 - &Confirma"), area), "B_Confirma");
    B_Confirma->setMinimumHeight(44);
    B_Confirma->setStyleSheet(QStringLiteral("QPushButton { font-size: 14pt; font-weight: bold; padding: 2px 16px; }"));
    // In a dialog, an auto-default button would be pressed by Enter typed in another field, which
    // here would confirm a weighing.
    B_Confirma->setAutoDefault(false);
    b_Liga = nomear(new QToolButton(area), "b_Liga");
    // The style sheet turns the button green while checked, but the caption does not follow the
    // state by itself: code that switches it has to change the text too.
    b_Liga->setCheckable(true);
    b_Liga->setMinimumSize(110, 44);
    b_Liga->setText(tr("Desligada"));
    b_Liga->setStyleSheet(
        QStringLiteral("QToolButton { font-size: 12pt; font-weight: bold; color: white; background: #a00000; }"
                       "QToolButton:checked { background: #008000; }"
                       "QToolButton:disabled { background: #808080; }"));
    b_Liga->setFocusPolicy(Qt::NoFocus);
    CheckBox1 = nomear(new QCheckBox(tr("&Pesagem Automática"), area), "CheckBox1");
    ChkPesagemManual = nomear(new QCheckBox(tr("Pesagem Manual"), area), "ChkPesagemManual");
    // Hidden, yet its state still counts: dadosPesagem treats the weight as typed, and records no
    // tares, whenever this box is checked.
    ChkPesagemManual->hide();
    controlesPesagem->addWidget(B_Confirma);
    controlesPesagem->addWidget(b_Liga);
    controlesPesagem->addWidget(CheckBox1);
    controlesPesagem->addWidget(ChkPesagemManual);
    controlesPesagem->addStretch(1);
    auto *avisos = new QHBoxLayout;
    lblAguardandoPesagem = rotulo(tr("Aguardando Pesagem ..."), area, "lblAguardandoPesagem");
    lblAguardandoPesagem->setStyleSheet(QStringLiteral("color: green; font-size: 16pt; font-weight: bold;"));
    lblAguardandoPesagem->hide();
    Label28 = rotulo(tr("Peso Confirmado!"), area, "Label28");
    Label28->setStyleSheet(QStringLiteral("color: green; font-size: 18pt; font-weight: bold;"));
    // The notice keeps its room while hidden, so that the screen does not jump under the
    // operator's eyes each time "Peso Confirmado!" comes and goes.
    QSizePolicy politica = Label28->sizePolicy();
    // sizePolicy() returns a copy, so the change reaches the label only when the copy is set back.
    politica.setRetainSizeWhenHidden(true);
    Label28->setSizePolicy(politica);
    avisos->addWidget(lblAguardandoPesagem);
    avisos->addWidget(Label28);
    avisos->addStretch(1);
    pesagem->addWidget(Panel9);
    pesagem->addLayout(controlesPesagem);
    pesagem->addLayout(avisos);

    // Spare width goes to the selection side; the weight display keeps its own size.
    topo->addLayout(selecao, 1);
    topo->addLayout(pesagem, 0);
    principal->addLayout(topo);

    // --- Middle: classification, weight to record, tare, label and address ---------------------
    auto *meio = new QHBoxLayout;
    // Whether this panel is shown is itself passed to the record writer as classificacaoVisivel,
    // so hiding it is more than a change of looks.
    pnlDadosEspecie = nomear(new QWidget(area), "pnlDadosEspecie");
    auto *especie = new QGridLayout(pnlDadosEspecie);
    especie->setContentsMargins(0, 0, 0, 0);
    // dadosPesagem uses the current index of these selectors as the row number in their datasets.
    // Their entries must stay in the datasets' row order, with no extra blank entry or sorting, or
    // another row's key would be recorded.
    DBLookupComboBox1 = nomear(new QComboBox(pnlDadosEspecie), "DBLookupComboBox1");
    DBLookupComboBox2 = nomear(new QComboBox(pnlDadosEspecie), "DBLookupComboBox2");
    DBLookupComboBox3 = nomear(new QComboBox(pnlDadosEspecie), "DBLookupComboBox3");
    especie->addWidget(rotulo(tr("Espécie"), pnlDadosEspecie), 0, 0);
    especie->addWidget(DBLookupComboBox1, 1, 0);
    especie->addWidget(rotulo(tr("Tipificação"), pnlDadosEspecie), 0, 1);
    especie->addWidget(DBLookupComboBox2, 1, 1);
    especie->addWidget(rotulo(tr("Qualidade"), pnlDadosEspecie), 0, 2);
    especie->addWidget(DBLookupComboBox3, 1, 2);
    for (QComboBox *c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        c->setMinimumWidth(150);

    pnlDadosPesagem = nomear(new QWidget(area), "pnlDadosPesagem");
    auto *dados = new QGridLayout(pnlDadosPesagem);
    dados->setContentsMargins(0, 0, 0, 0);
    Edit1 = campo(pnlDadosPesagem, "Edit1", 80);
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setStyleSheet(QStringLiteral("font-size: 14pt; background: #d8d8d8;"));
    Edit2 = campo(pnlDadosPesagem, "Edit2", 120);
    Edit2->setAlignment(Qt::AlignRight);
    // Read-only at the start but, unlike Edit1, still able to take the focus: it is a stop in the
    // tab order below.
    Edit2->setReadOnly(true);
    dados->addWidget(rotulo(tr("Número"), pnlDadosPesagem), 0, 0);
    dados->addWidget(Edit1, 1, 0);
    dados->addWidget(rotulo(tr("Peso"), pnlDadosPesagem), 0, 1);
    dados->addWidget(Edit2, 1, 1);

    pnlQtdManual = nomear(new QWidget(area), "pnlQtdManual");
    auto *qtd = new QVBoxLayout(pnlQtdManual);
    qtd->setContentsMargins(0, 0, 0, 0);
    nEdtQtdManual = numero(pnlQtdManual, "nEdtQtdManual", 0);
    qtd->addWidget(rotulo(tr("Quantidade"), pnlQtdManual));
    qtd->addWidget(nEdtQtdManual);
    pnlQtdManual->hide();

    Panel3 = nomear(new QWidget(area), "Panel3");
    auto *tara = new QHBoxLayout(Panel3);
    tara->setContentsMargins(0, 0, 0, 0);
    pnlTaraGancheira = nomear(new QWidget(Panel3), "pnlTaraGancheira");
    auto *gancheira = new QGridLayout(pnlTaraGancheira);
    gancheira->setContentsMargins(0, 0, 0, 0);
    cbGancheira = nomear(new QCheckBox(tr("Gancheira"), pnlTaraGancheira), "cbGancheira");
    SpinGancheira = nomear(new QSpinBox(pnlTaraGancheira), "SpinGancheira");
    // With both limits at 1 the piece count cannot move until the range is widened. Label
    // collection for a rack needs a value above 1, so it stays off until then.
    SpinGancheira->setRange(1, 1);
    Label25 = rotulo(tr("Tara Carretilha"), pnlTaraGancheira, "Label25");
    NumEdit1 = numero(pnlTaraGancheira, "NumEdit1", 1);
    lblTaraGancho = rotulo(tr("Tara Gancheira"), pnlTaraGancheira, "lblTaraGancho");
    edtTaraGancheira = numero(pnlTaraGancheira, "edtTaraGancheira", 1);
    chkBalancim = nomear(new QCheckBox(tr("Balancim"), pnlTaraGancheira), "chkBalancim");
    // Three decimals here against one for the other two tares. The field is read-only and hidden,
    // but dadosPesagem records its value when chkBalancim is checked and the weight comes from the
    // scale, whatever its visibility.
    edtTaraBalancim = numero(pnlTaraGancheira, "edtTaraBalancim", 3);
    edtTaraBalancim->setReadOnly(true);
    edtTaraBalancim->hide();
    // Matches the unchecked cbGancheira: cbGancheiraClick shows or hides this caption and its
    // field together with the switch.
    lblTaraGancho->hide();
    edtTaraGancheira->hide();
    gancheira->addWidget(cbGancheira, 0, 0);
    gancheira->addWidget(SpinGancheira, 1, 0);
    gancheira->addWidget(Label25, 0, 1);
    gancheira->addWidget(NumEdit1, 1, 1);
    gancheira->addWidget(lblTaraGancho, 0, 2);
    gancheira->addWidget(edtTaraGancheira, 1, 2);
    gancheira->addWidget(chkBalancim, 0, 3);
    gancheira->addWidget(edtTaraBalancim, 1, 3);
    // Visibility counts as data here as well: the container and its weight are recorded only while
    // this panel is shown, the weight was not typed and the container list has rows.
    pnlRecipienteIndustrial = nomear(new QWidget(Panel3), "pnlRecipienteIndustrial");
    auto *recipiente = new QGridLayout(pnlRecipienteIndustrial);
    recipiente->setContentsMargins(0, 0, 0, 0);
    // As with the classification selectors, the index is used as a dataset row, here to fetch both
    // the container's key and its weight.
    cmbRecipienteIndustrial = nomear(new QComboBox(pnlRecipienteIndustrial), "cmbRecipienteIndustrial");
    cmbRecipienteIndustrial->setMinimumWidth(140);
    edtVaras = numero(pnlRecipienteIndustrial, "edtVaras", 0);
    lblTaraCarrinho = rotulo(QStringLiteral("0.000"), pnlRecipienteIndustrial, "lblTaraCarrinho");
    lblTaraVara = rotulo(QStringLiteral("0.000"), pnlRecipienteIndustrial, "lblTaraVara");
    lblTaraTotalRecipiente = rotulo(QStringLiteral("0.000"), pnlRecipienteIndustrial, "lblTaraTotalRecipiente");
    recipiente->addWidget(rotulo(tr("Recipiente"), pnlRecipienteIndustrial), 0, 0);
    recipiente->addWidget(cmbRecipienteIndustrial, 1, 0);
    recipiente->addWidget(rotulo(tr("Varas"), pnlRecipienteIndustrial), 0, 1);
    recipiente->addWidget(edtVaras, 1, 1);
    recipiente->addWidget(rotulo(tr("Recipiente"), pnlRecipienteIndustrial), 0, 2);
    recipiente->addWidget(lblTaraCarrinho, 1, 2);
    recipiente->addWidget(rotulo(tr("Vara"), pnlRecipienteIndustrial), 0, 3);
    recipiente->addWidget(lblTaraVara, 1, 3);
    recipiente->addWidget(rotulo(tr("Total"), pnlRecipienteIndustrial), 0, 4);
    recipiente->addWidget(lblTaraTotalRecipiente, 1, 4);
    // The container panel is the one shown until a product chooses otherwise.
    pnlTaraGancheira->hide();
    tara->addWidget(pnlTaraGancheira);
    tara->addWidget(pnlRecipienteIndustrial);

    meio->addWidget(pnlDadosEspecie);
    meio->addWidget(pnlDadosPesagem);
    meio->addWidget(pnlQtdManual);
    meio->addWidget(Panel3);
    meio->addStretch(1);
    principal->addLayout(meio);

    auto *etiquetaLinha = new QHBoxLayout;
    Panel_Etiqueta = nomear(new QGroupBox(tr("Etiqueta"), area), "Panel_Etiqueta");
    auto *etiqueta = new QHBoxLayout(Panel_Etiqueta);
    etiqueta->setContentsMargins(6, 2, 6, 2);
    Edit6 = campo(Panel_Etiqueta, "Edit6", 360);
    // Starts closed to typing and is enabled by the station when a label may be entered. Text left
    // in it matters even in modes without a reader: dadosPesagem then still treats the weighing as
    // having a label.
    Edit6->setEnabled(false);
    // Selectors are needed here because the grey background applies to the disabled state alone.
    Edit6->setStyleSheet(QStringLiteral("QLineEdit { font-size: 14pt; } QLineEdit:disabled { background: #e0e0e0; }"));
    CheckBox2 = nomear(new QCheckBox(tr("F12 - Manual "), Panel_Etiqueta), "CheckBox2");
    btnOp = nomear(new QToolButton(Panel_Etiqueta), "btnOp");
    btnOp->setText(tr("O.P."));
    btnOp->hide();
    etiqueta->addWidget(Edit6, 1);
    etiqueta->addWidget(btnOp);
    etiqueta->addWidget(CheckBox2);
    Panel_Enderecamento = nomear(new QWidget(area), "Panel_Enderecamento");
    auto *endereco = new QVBoxLayout(Panel_Enderecamento);
    endereco->setContentsMargins(0, 0, 0, 0);
    // The address chosen here is also found by row index, in Q_Enderecamento, and an empty
    // selection is recorded as null.
    DBLookupComboBox4 = nomear(new QComboBox(Panel_Enderecamento), "DBLookupComboBox4");
    DBLookupComboBox4->setMinimumWidth(220);
    endereco->addWidget(rotulo(tr("Endereçamento"), Panel_Enderecamento));
    endereco->addWidget(DBLookupComboBox4);
    etiquetaLinha->addWidget(Panel_Etiqueta, 1);
    etiquetaLinha->addWidget(Panel_Enderecamento);
    principal->addLayout(etiquetaLinha);

    // --- Lists: totals, the reading message and the order's weighings -------------------------
    auto *totais = new QHBoxLayout;
    pnlTotalOP = painelTotal(area, "pnlTotalOP", tr("O.P."));
    pnlTotalProduto = painelTotal(area, "pnlTotalProduto", tr("Produto"));
    pnlTotalDIA = painelTotal(area, "pnlTotalDIA", tr("Dia"));
    totais->addWidget(pnlTotalOP);
    totais->addWidget(pnlTotalProduto);
    totais->addWidget(pnlTotalDIA);
    principal->addLayout(totais);

    pnlMensagem = nomear(new QWidget(area), "pnlMensagem");
    pnlMensagem->setAttribute(Qt::WA_StyledBackground);
    pnlMensagem->setStyleSheet(QStringLiteral("#pnlMensagem { background: black; }"));
    auto *mensagem = new QHBoxLayout(pnlMensagem);
    mensagem->setContentsMargins(6, 2, 6, 2);
    lblMensagem = rotulo(QString(), pnlMensagem, "lblMensagem");
    lblMensagem->setStyleSheet(QStringLiteral("color: yellow; font-size: 16pt; font-weight: bold;"));
    mensagem->addWidget(lblMensagem);
    // A sibling of pnlMensagem and not part of it, so the wait notice and the reading message can
    // be shown independently.
    pnlProgresso = rotulo(tr(".. Aguarde executando validações"), area, "pnlProgresso");
    pnlProgresso->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    pnlProgresso->hide();
    principal->addWidget(pnlMensagem);
    principal->addWidget(pnlProgresso);

    DBGrid1 = nomear(new QTableView(area), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list is for viewing: clicking a row must not take the cursor out of the field being
    // filled.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->verticalHeader()->hide();
    // NumColunasPesagens and the nine captions below go together. With more columns than captions,
    // the extra ones would show Qt's default numbers as headers. The model belongs to the form
    // because a view does not take ownership of its model.
    gradePesagens = new QStandardItemModel(0, NumColunasPesagens, this);
    gradePesagens->setHorizontalHeaderLabels({tr("Produto"), tr("Espécie"), tr("Número"), tr("Peso"), tr("Tipificação"),
                                              tr("Qualidade"), tr("Lote"), tr("Entrada"),
                                              tr("Etiqueta Rastreabilidade")});
    DBGrid1->setModel(gradePesagens);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The only stretch in the main column, so the list of weighings takes the height left over by
    // the rows around it.
    principal->addWidget(DBGrid1, 1);

    // --- Function keys --------------------------------------------------------------------------
    ToolBar2 = nomear(new QWidget(area), "ToolBar2");
    // Must be installed before the first teclaFuncao call, which adds its button through
    // ToolBar2->layout().
    auto *teclas = new QHBoxLayout(ToolBar2);
    teclas->setContentsMargins(0, 0, 0, 0);
    teclas->setSpacing(2);
    // The member numbers do not follow the key numbers: SpeedButton10 is F1, SpeedButton4 is F8
    // and SpeedButton11 is F10. The key names are plain caption text and bind nothing here; what
    // Qt derives from a caption is the Alt shortcut of the letter after the ampersand.
    SpeedButton10 = teclaFuncao(QStringLiteral("SpeedButton10"), tr("F1-&Abrir"));
    SpeedButton9 = teclaFuncao(QStringLiteral("SpeedButton9"), tr("F2-P&roduto"));
    SpeedButton8 = teclaFuncao(QStringLiteral("SpeedButton8"), tr("F3-&Espécie"));
    SpeedButton7 = teclaFuncao(QStringLiteral("SpeedButton7"), tr("F4-&Tipif."));
    SpeedButton6 = teclaFuncao(QStringLiteral("SpeedButton6"), tr("F6-&Qual."));
    SpeedButton5 = teclaFuncao(QStringLiteral("SpeedButton5"), tr("F7-Pe&so"));
    SpeedButton4 = teclaFuncao(QStringLiteral("SpeedButton4"), tr("F8-&Gancheira"));
    SpeedButton2 = teclaFuncao(QStringLiteral("SpeedButton2"), tr("F9-&Tara"));
    SpeedButton11 = teclaFuncao(QStringLiteral("SpeedButton11"), tr("F10-&Ultima"));
    btnEstornarEtiquetas = teclaFuncao(QStringLiteral("btnEstornarEtiquetas"), tr("Alt+F10-Et&iq."));
    SpeedButton13 = teclaFuncao(QStringLiteral("SpeedButton13"), tr("F11-&Lote"));
    // The red panel shows as a two-pixel margin around the stop button. It is added to the layout
    // after the function keys, which puts it at the right end of the bar.
    pnlParar = nomear(new QWidget(ToolBar2), "pnlParar");
    pnlParar->setAttribute(Qt::WA_StyledBackground);
    pnlParar->setStyleSheet(QStringLiteral("#pnlParar { background: red; }"));
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(2, 2, 2, 2);
    b_parar = nomear(new QToolButton(pnlParar), "b_parar");
    b_parar->setText(tr("Alt+F12-Parar"));
    b_parar->setFocusPolicy(Qt::NoFocus);
    b_parar->setMinimumHeight(36);
    b_parar->setStyleSheet(
        QStringLiteral("QToolButton { color: white; background: red; font-size: 10pt; font-weight: bold; }"));
    parar->addWidget(b_parar);
    teclas->addWidget(pnlParar);
    principal->addWidget(ToolBar2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Three seconds, in milliseconds. The timer is only prepared here and does not run until it is
    // started.
    Timer1->setInterval(3000);

    // Focus order of an operator working down the screen.
    setTabOrder(Edit4, Edit3);
    setTabOrder(Edit3, cmbOrdemProducao);
    setTabOrder(cmbOrdemProducao, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, DBLookupComboBox3);
    setTabOrder(DBLookupComboBox3, Edit2);
    // Each call places its second widget right after its first, so the pairs must form an unbroken
    // chain. Hidden and disabled widgets are skipped: with the starting states, where the quantity
    // panel is hidden and Edit6 is disabled, Tab goes from Edit2 straight to B_Confirma.
    setTabOrder(Edit2, nEdtQtdManual);
    setTabOrder(nEdtQtdManual, Edit6);
    setTabOrder(Edit6, B_Confirma);
}
