/*
 * Runs the second-copy printing of a label: a login and a permission check come first, then a
 * dialog that shows the label's data and asks for a reason, and finally the print call. The dialog
 * loads the label by idLoteEntrada, which must be set before exec(), and never appears when no
 * label is found. A typed reason is checked when the field loses focus, after a pick from the
 * search and again on confirmation, so the printing step only sees a reason that passed.
 */
#include "traceability/impressao2via.h"

#include "framework/mensagempadrao.h"
#include "framework/pesquisaglobal.h"
#include "framework/verificasenha.h"
#include "labels/impressoraetiqueta.h"
#include "labels/layoutetiqueta.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"
#include "traceability/segundavia.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Coluna
{
    const char *nome;
    const char *titulo;
    int casas; // -1: text as stored
};

// Each nome serves three times: as the column read from the label query, as the suffix of the
// value label's object name and as the key in Q_Etiqueta. A new row therefore needs a column of
// that name in segundavia::sqlEtiqueta().
const Coluna kColunas[] = {
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Produto"), -1},
    {"NUMERO_LOTE", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Lote"), -1},
    {"QUANTIDADE", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Quantidade"), 0},
    {"PESO_BRUTO", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Peso Bruto"), 3},
    {"TARA_TOTAL", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Tara"), 3},
    {"PESO_LIQUIDO", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Peso Líquido"), 3},
    {"USUARIO_CRIACAO", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Usuário"), -1},
    {"DATA_PRODUCAO", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Data de Produção"), -1},
    {"NUMERO_CAIXA", QT_TRANSLATE_NOOP("TF_Impressao2Via", "Número de Série"), -1},
};

// "##,###,##0" and "##,###,##0.000" with the station's separators.
QString formatarNumero(const QVariant &valor, int casas)
{
    // A null stays blank, so a missing weight cannot be taken for 0.000.
    if (valor.isNull())
        return {};
    // The English locale is fixed here, so 1234.5 with 3 places gives "1,234.500" whatever the
    // system's locale is.
    QLocale formato(QLocale::English);
    return formato.toString(valor.toDouble(), 'f', casas);
}

QString textoColuna(const Query &q, const Coluna &c)
{
    const QString nome = QString::fromLatin1(c.nome);
    const QVariant v = q.value(nome);
    // The table decides before the value's type does: with casas at 0 or more the value is
    // formatted as a number, and only the -1 columns reach the date test and the plain text.
    if (c.casas >= 0)
        return formatarNumero(v, c.casas);
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return valorComoTexto(v);
}

} // namespace

TF_Impressao2Via::TF_Impressao2Via(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_Impressao2Via"));
    setWindowTitle(tr("Impressão Segunda Via "));
    auto *layout = new QVBoxLayout(conteudo());

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), conteudo());
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto *detalhes = new QFormLayout(grpDetalhes);
    for (const Coluna &c : kColunas) {
        auto *valor = new QLabel(grpDetalhes);
        valor->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(c.nome));
        detalhes->addRow(tr(c.titulo), valor);
        Q_Etiqueta.insert(QString::fromLatin1(c.nome), valor);
    }
    layout->addWidget(grpDetalhes);

    auto *linhaMotivo = new QHBoxLayout;
    auto *rotulo = new QLabel(tr("Motivo"), conteudo());
    edtMotivo = new QLineEdit(conteudo());
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    btnMotivo = new QToolButton(conteudo());
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    btnMotivo->setText(QStringLiteral("..."));
    txtMotivo = new QLabel(QStringLiteral("-"), conteudo());
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    linhaMotivo->addWidget(rotulo);
    linhaMotivo->addWidget(edtMotivo);
    linhaMotivo->addWidget(btnMotivo);
    linhaMotivo->addWidget(txtMotivo, 1);
    layout->addLayout(linhaMotivo);

    edtMotivo->installEventFilter(this);
    connect(btnMotivo, &QToolButton::clicked, this, [this] { guarded([this] { btnMotivoClick(); }); });
    m_mensagem = new TF_ImpressaoEtiquetasMensagem(this);
}

TF_Impressao2Via::~TF_Impressao2Via() = default;

void TF_Impressao2Via::mensagem(const QString &texto)
{
    m_mensagem->Panel1->setText(texto);
    m_mensagem->SpeedButton2->hide();
    m_mensagem->SpeedButton3->hide();
    m_mensagem->SpeedButton1->show();
    m_mensagem->exec();
}

// Fills the value labels from the first row, or blanks them when there is none, so no data of an
// earlier lookup stays on screen. The lookups in Q_Etiqueta rely on the constructor having
// inserted a label for every entry of kColunas.
bool TF_Impressao2Via::abrirEtiqueta()
{
    Query q(segundavia::sqlEtiqueta());
    // A missing id is bound as a null of type double, so the parameter keeps its numeric type.
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"),
           idLoteEntrada.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(idLoteEntrada.toDouble()));
    const bool achou = q.first();
    for (const Coluna &c : kColunas)
        Q_Etiqueta.value(QString::fromLatin1(c.nome))->setText(achou ? textoColuna(q, c) : QString());
    return achou;
}

int TF_Impressao2Via::exec()
{
    // Starts as false, so a lookup that ends before the assignment counts as not found.
    bool achou = false;
    guarded([&] { achou = abrirEtiqueta(); });
    if (!achou) {
        // Told before the dialog appears; then nothing is printed.
        mensagem(tr("Número de Etiqueta inexistente ou já expedida!\nCaso a etiqueta for expedida, utilize a "
                    "reimpressão."));
        // TFilter5::exec() is not reached on this path, so the result is set by hand to make
        // result() agree with the returned value.
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    QApplication::beep();
    edtMotivo->setFocus();
    return TFilter5::exec();
}

bool TF_Impressao2Via::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtMotivo) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
            guarded([this] { btnMotivoClick(); });
            return true;
        }
        // The message for an unknown reason is modal and takes the focus itself; without the
        // m_verificando test that could start the check again. The isVisible() test skips the
        // check once the dialog is hidden.
        if (event->type() == QEvent::FocusOut && !m_verificando && isVisible()) {
            bool valido = true;
            guarded([&] { valido = edtMotivoExit(); });
            if (!valido)
                edtMotivo->setFocus();
        }
    }
    return TFilter5::eventFilter(watched, event);
}

// Returns false only for a reason that was not found. An empty reason and a nested call both give
// true, so true does not prove that a reason was entered; SpeedButton2Click tests that separately.
bool TF_Impressao2Via::edtMotivoExit()
{
    if (m_verificando)
        return true;
    m_verificando = true;
    // The destructor clears the flag on every way out, exceptions included; a flag left set would
    // turn off all later checks.
    struct Fim
    {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_verificando};
    if (segundavia::semMotivo(edtMotivo->text())) {
        txtMotivo->clear();
        edtMotivo->clear();
        return true;
    }
    const QVariant descricao = segundavia::descricaoMotivo(edtMotivo->text());
    if (descricao.isValid() && !descricao.isNull()) {
        txtMotivo->setText(descricao.toString());
        return true;
    }
    mensagem(tr("Motivo Impressão 2ª Via não Localizado!"));
    txtMotivo->clear();
    return false;
}

// Uses the shared search window when there is one; otherwise creates its own on first use and
// keeps it in m_pesquisa for later searches.
void TF_Impressao2Via::btnMotivoClick()
{
    edtMotivo->setFocus();
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        if (!m_pesquisa)
            m_pesquisa = new TF_PesquisaGlobal5(this);
        pesquisa = m_pesquisa;
    }
    QVariant codigo;
    pesquisa->Open(segundavia::sqlPesquisaMotivos(), 1, codigo, QString(), pgStyle::pgWordSearch, 3, 2);
    // Leaving the search without a choice keeps the text already typed.
    if (codigo.isNull() || !codigo.isValid())
        return;
    edtMotivo->setText(valorComoTexto(codigo));
    // setText() causes no loss of focus, so the check is called directly to show the description
    // of the chosen reason.
    edtMotivoExit();
}

void TF_Impressao2Via::SpeedButton2Click()
{
    if (!edtMotivoExit())
        return;
    // Needed after the check above, which accepts an empty field: the operator may leave the field
    // blank while moving around, but cannot confirm that way.
    if (segundavia::semMotivo(edtMotivo->text())) {
        mensagem(tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
        return;
    }
    TFilter5::SpeedButton2Click();
}

// Returns nullptr when the login, the permission or the dialog stops the process; otherwise
// returns what CriarEtq gives. The label is taken by value, so the changes below do not reach the
// caller's copy.
TGeraEtiquetaTesteira *imprimirSegundaVia(QWidget *tela, TEtiqueta etiqueta)
{
    TF_VerificaSenha senha(tela);
    senha.exec();
    if (!senha.Conectou)
        return nullptr;
    // The permission is looked up for the user name in this login window, so someone else can
    // authorise the copy at the station.
    if (!segundavia::permiteSegundaVia(senha.Usuario->text())) {
        mostrarMensagemPadrao(QObject::tr("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as "
                                          "permissões no cadastro de funcionário!"),
                              27, true);
        return nullptr;
    }
    TF_Impressao2Via dialogo(tela);
    dialogo.idLoteEntrada = etiqueta.idLoteEntrada;
    if (dialogo.exec() != QDialog::Accepted)
        return nullptr;
    etiqueta.seta2ViaImpressa = true;
    etiqueta.idLoteEntrada = dialogo.idLoteEntrada;
    etiqueta.idMotivoSegundaVia = dialogo.edtMotivo->text().trimmed().toDouble();
    etiqueta.idLinhaProducao = 0;
    return CriarEtq(etiqueta, false);
}
