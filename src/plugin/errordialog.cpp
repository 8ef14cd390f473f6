/*
 * Shows an error in a modal box: Translate() asks the database for the operator's wording, puts it
 * in the memo and keeps the raw text for copying. Messages containing CTB_ONLINE skip the box and
 * go to the processing of accounting inconsistencies instead. The constructor builds the controls
 * and routes the button and the shortcut to the same method, which accepts the dialog. The
 * override cursor is restored before either path goes on to show a window.
 */
#include "plugin/errordialog.h"

#include "plugin/database.h"
#include "plugin/inconsistencia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("TF_Erro { background: white; border: 1px solid navy; }"));
    setAttribute(Qt::WA_StyledBackground);
    resize(480, 240);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxCritical));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("QTextEdit { color: navy; background: white; }"));
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    row->addWidget(Memo1, 1);
    layout->addLayout(row, 1);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(tr("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    layout->addWidget(SpeedButton1, 0, Qt::AlignHCenter);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(tr("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(tr("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // Added to the dialog as well as the menu, so Return and Enter close the box while the menu is
    // not open.
    addAction(Fechar1);

    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
}

// A standard exception from the query, or a result without a row, falls through to the raw text,
// so the caller still has something to show.
QString TF_Erro::traduzirMensagem(const QString &mensagem)
{
    try {
        Query q(QStringLiteral("SELECT pkg_erro.mensagem_erro(:1) AS mensagem"));
        q.bind(QStringLiteral("1"), mensagem);
        if (q.first())
            return q.text(QStringLiteral("mensagem"));
    } catch (const std::exception &) {
    }
    return mensagem;
}

// Lines are views into the message, and only the one returned is copied. A 301-character line is
// cut to 299 characters plus an ellipsis, 300 in all; a text with only blank lines gives an empty
// string.
QString TF_Erro::mensagemDeUmaLinha(const QString &mensagem)
{
    constexpr qsizetype kMaximo = 300;
    for (const QStringView linha : QStringView(mensagem).split(u'\n')) {
        const QStringView texto = linha.trimmed();
        if (texto.isEmpty())
            continue;
        return texto.size() <= kMaximo ? texto.toString() : texto.left(kMaximo - 1).toString() + QChar(0x2026);
    }
    return QString();
}

void TF_Erro::Translate(const QString &mensagem)
{
    if (mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        processarContabilizacao();
        return;
    }
    // Stored before the dialog runs, because the copy command reads it while exec() is still
    // blocking.
    sMensagemTecnica = mensagem;
    Memo1->setPlainText(traduzirMensagem(mensagem));
    QApplication::restoreOverrideCursor();
    exec();
}

void TF_Erro::processarContabilizacao()
{
    QApplication::restoreOverrideCursor();
    processarInconsistenciasContabeis();
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(linhas.join(u'\n'));
}
