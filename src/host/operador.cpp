#include "operador.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

QString umaLinha(QString texto)
{
    texto.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return texto.simplified();
}

// What a window says: a box's text, or the labels and text areas it shows (the error dialog's
// text is in a text area).
QString textoDaJanela(QWidget *janela)
{
    if (auto *caixa = qobject_cast<QMessageBox *>(janela))
        return umaLinha(caixa->text());
    QStringList textos;
    for (const QLabel *rotulo : janela->findChildren<QLabel *>()) {
        if (rotulo->isVisible() && !rotulo->text().trimmed().isEmpty())
            textos << umaLinha(rotulo->text());
    }
    for (const QTextEdit *area : janela->findChildren<QTextEdit *>()) {
        if (area->isVisible() && !area->toPlainText().trimmed().isEmpty())
            textos << umaLinha(area->toPlainText());
    }
    for (const QPlainTextEdit *area : janela->findChildren<QPlainTextEdit *>()) {
        if (area->isVisible() && !area->toPlainText().trimmed().isEmpty())
            textos << umaLinha(area->toPlainText());
    }
    // A screen's labels are many: its name says enough.
    return textos.join(QStringLiteral(" / ")).left(300);
}

QString semAtalho(QString texto)
{
    return texto.remove(u'&');
}

// What a control shows: its text, its current choice or a list's current row; a ticked box or
// option ends in " [x]".
QString textoDoControle(QWidget *w)
{
    if (auto *r = qobject_cast<QLabel *>(w))
        return umaLinha(r->text());
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return umaLinha(e->text());
    if (auto *c = qobject_cast<QComboBox *>(w))
        return umaLinha(c->currentText());
    if (auto *n = qobject_cast<QAbstractSpinBox *>(w))
        return umaLinha(n->text());
    if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
        // A list shows its current row, cell by cell.
        const QModelIndex atual = v->currentIndex();
        QStringList celulas;
        for (int c = 0; atual.isValid() && c < v->model()->columnCount(atual.parent()); ++c)
            celulas << umaLinha(atual.siblingAtColumn(c).data().toString());
        return celulas.join(QStringLiteral(" | "));
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return umaLinha(semAtalho(b->text())) +
               (b->isCheckable() && b->isChecked() ? QStringLiteral(" [x]") : QString());
    return {};
}

// The key event of one typed character: its key code and its text.
int teclaDoCaractere(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.isLetter() && c.toUpper().unicode() < 128)
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    if (c == u'.')
        return Qt::Key_Period;
    if (c == u',')
        return Qt::Key_Comma;
    if (c == u'-')
        return Qt::Key_Minus;
    return Qt::Key_unknown;
}

void pressionar(QWidget *alvo, int tecla, Qt::KeyboardModifiers modificadores, const QString &texto)
{
    QPointer<QWidget> guarda(alvo);
    QKeyEvent aperta(QEvent::KeyPress, tecla, modificadores, texto);
    QCoreApplication::sendEvent(alvo, &aperta);
    if (!guarda)
        return;
    QKeyEvent solta(QEvent::KeyRelease, tecla, modificadores, texto);
    QCoreApplication::sendEvent(alvo, &solta);
}

// A real key press reaches the window's shortcuts first, unless the focused control claims the
// key (ShortcutOverride); a key sent as an event skips that step, so it is taken here: an enabled
// action of the window with that shortcut, or with Alt a visible button's underlined letter.
bool dispararAtalho(QWidget *alvo, QKeyCombination tecla)
{
    QKeyEvent pergunta(QEvent::ShortcutOverride, tecla.key(), tecla.keyboardModifiers());
    pergunta.ignore();
    QCoreApplication::sendEvent(alvo, &pergunta);
    if (pergunta.isAccepted())
        return false;
    const QKeySequence sequencia(tecla);
    QWidget *janela = alvo->window();
    // As Qt does: only an action added to a visible widget of this window listens for its keys.
    const auto naJanela = [janela](const QObject *o) {
        const auto *w = qobject_cast<const QWidget *>(o);
        return w && w->isVisible() && w->window() == janela;
    };
    for (QAction *acao : janela->findChildren<QAction *>()) {
        const QObjectList ligados = acao->associatedObjects();
        if (acao->isEnabled() && acao->shortcuts().contains(sequencia) &&
            std::any_of(ligados.begin(), ligados.end(), naJanela)) {
            acao->trigger();
            return true;
        }
    }
    if (tecla.keyboardModifiers() != Qt::AltModifier)
        return false;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == sequencia) {
            b->click();
            return true;
        }
    }
    return false;
}

void clicarNoMeio(QWidget *alvo)
{
    QPointer<QWidget> guarda(alvo);
    const QPointF meio = QRectF(alvo->rect()).center();
    const QPointF global = alvo->mapToGlobal(meio);
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &aperta);
    if (!guarda)
        return;
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &solta);
}

} // namespace

AplicacaoOperador::AplicacaoOperador(int &argc, char **argv) : QApplication(argc, argv)
{
    m_relogio.start();
}

bool AplicacaoOperador::notify(QObject *receiver, QEvent *event)
{
    Quadro quadro;
    quadro.inicioNs = m_relogio.nsecsElapsed();
    quadro.nivelLaco = QThread::currentThread()->loopLevel();
    // An event is where a chain of work starts when its loop dispatched it directly: the
    // enclosing event belongs to an outer loop.
    quadro.externo = m_quadros.empty() || m_quadros.back().nivelLaco < quadro.nivelLaco;
    if (quadro.externo) {
        for (Quadro &q : m_quadros) {
            if (q.externo)
                q.abriuLaco = true;
        }
    }
    m_quadros.push_back(quadro);
    const auto fechar = qScopeGuard([this] {
        Quadro q = std::move(m_quadros.back());
        m_quadros.pop_back();
        const double prontoMs = q.abriuLaco ? -1 : (m_relogio.nsecsElapsed() - q.inicioNs) / 1e6;
        for (const QString &c : std::as_const(q.confirmacoes))
            emit confirmacaoPronta(QString::number(prontoMs, 'f', 2) + u'\t' + c);
    });
    return QApplication::notify(receiver, event);
}

void AplicacaoOperador::anotarConfirmacao(const QString &dados)
{
    for (auto q = m_quadros.rbegin(); q != m_quadros.rend(); ++q) {
        if (q->externo) {
            const double ms = (m_relogio.nsecsElapsed() - q->inicioNs) / 1e6;
            q->confirmacoes << QString::number(ms, 'f', 2) + u'\t' + dados;
            return;
        }
    }
    emit confirmacaoPronta(QStringLiteral("-1\t-1\t") + dados);
}

OperadorRemoto::OperadorRemoto(AplicacaoOperador &app) : QObject(&app), m_app(app)
{
    connect(&app, &AplicacaoOperador::confirmacaoPronta, this,
            [this](const QString &linha) { escrever(QStringLiteral("confirmed\t") + linha); });
    connect(&m_vigia, &QTimer::timeout, this, &OperadorRemoto::vigiar);
    m_vigia.start(20);
    // Standard input is read on a thread of its own: a command may arrive while an earlier one
    // waits in a box, and is then handled in the box's loop.
    // The thread has no parent: it stays blocked reading while the host ends by itself (the order
    // list closed), and must not hold up the end; it then hands nothing more over.
    QThread *leitor = QThread::create([this, vivo = m_vivo] {
        std::string linha;
        while (std::getline(std::cin, linha) && *vivo)
            QMetaObject::invokeMethod(this, "executar", Qt::QueuedConnection,
                                      Q_ARG(QString, QString::fromStdString(linha)));
        // The driver is gone: nobody will answer the screens any more.
        if (*vivo)
            QMetaObject::invokeMethod(this, "executar", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("quit")));
    });
    connect(leitor, &QThread::finished, leitor, &QObject::deleteLater);
    leitor->start();
}

OperadorRemoto::~OperadorRemoto()
{
    *m_vivo = false;
}

void OperadorRemoto::escrever(const QString &linha)
{
    std::fputs(qPrintable(linha + u'\n'), stdout);
    std::fflush(stdout);
}

QWidget *OperadorRemoto::alvoDoTeclado() const
{
    QWidget *janela = QApplication::activeModalWidget();
    if (!janela)
        janela = QApplication::activeWindow();
    if (janela && janela->focusWidget())
        return janela->focusWidget();
    return janela ? janela : QApplication::focusWidget();
}

void OperadorRemoto::executar(const QString &linha)
{
    const int numero = ++m_comandos;
    const QString comando = linha.section(u' ', 0, 0);
    const QString argumento = linha.section(u' ', 1);
    if (comando == u"quit") {
        // Every open screen's loop ends, so the ports are closed and their locks released; a
        // screen that opens again meanwhile does not keep the host alive.
        QCoreApplication::exit(0);
        QTimer::singleShot(3000, [] {
            std::fflush(stdout);
            ::_exit(0);
        });
        return;
    }
    const auto responder = qScopeGuard([this, numero] { escrever(QStringLiteral("done\t%1").arg(numero)); });
    QWidget *alvo = alvoDoTeclado();
    if (comando == u"key" && alvo) {
        const QKeySequence sequencia = QKeySequence::fromString(argumento);
        if (sequencia.isEmpty())
            return;
        const QKeyCombination tecla = sequencia[0];
        if (!dispararAtalho(alvo, tecla))
            pressionar(alvo, tecla.key(), tecla.keyboardModifiers(), QString());
    } else if (comando == u"type" && alvo) {
        for (const QChar c : argumento) {
            QPointer<QWidget> guarda(alvoDoTeclado());
            if (!guarda)
                return;
            pressionar(guarda, teclaDoCaractere(c), Qt::NoModifier, QString(c));
        }
    } else if (comando == u"grab") {
        if (QWidget *janela = QApplication::activeModalWidget() ?: QApplication::activeWindow())
            janela->grab().save(argumento);
    } else if (comando == u"show") {
        // The first visible control of that name in the active window, else in any window.
        QWidget *janela = QApplication::activeModalWidget() ?: QApplication::activeWindow();
        const QWidgetList onde =
            janela ? QWidgetList{janela} + QApplication::topLevelWidgets() : QApplication::topLevelWidgets();
        for (QWidget *w : onde) {
            for (QWidget *c : w->findChildren<QWidget *>(argumento)) {
                if (c->isVisible()) {
                    escrever(QStringLiteral("shown\t%1\t%2").arg(argumento, textoDoControle(c)));
                    return;
                }
            }
        }
        escrever(QStringLiteral("shown\t%1\t").arg(argumento) + QStringLiteral("(no such control)"));
    } else if (comando == u"click") {
        QWidget *janela = QApplication::activeModalWidget();
        const QWidgetList onde = janela ? QWidgetList{janela} : QApplication::topLevelWidgets();
        // Several names may be given, "a|b|c": the first one found is clicked.
        for (const QString &nome : argumento.split(u'|')) {
            for (QWidget *w : onde) {
                for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                    if (b->isVisible() && b->isEnabled() && (b->objectName() == nome || semAtalho(b->text()) == nome)) {
                        b->click();
                        return;
                    }
                }
            }
        }
        // A tile that only the mouse picks (a label that takes clicks): pressed in its middle.
        for (const QString &nome : argumento.split(u'|')) {
            for (QWidget *w : onde) {
                for (QLabel *r : w->findChildren<QLabel *>()) {
                    if (r->isVisible() && r->isEnabled() && umaLinha(r->text()) == nome) {
                        clicarNoMeio(r);
                        return;
                    }
                }
            }
        }
    }
}

void OperadorRemoto::pesagemGravada(double idPesagem, int numero, const QString &etiqueta)
{
    m_app.anotarConfirmacao(QStringLiteral("%1\t%2\t%3").arg(idPesagem, 0, 'f', 0).arg(numero).arg(umaLinha(etiqueta)));
}

void OperadorRemoto::vigiar()
{
    // A screen that tells its committed weighings is listened to once.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (m_ligados.contains(w) || w->metaObject()->indexOfSignal("pesagemGravada(double,int,QString)") < 0)
            continue;
        m_ligados.insert(w);
        connect(w, SIGNAL(pesagemGravada(double, int, QString)), this, SLOT(pesagemGravada(double, int, QString)));
        connect(w, &QObject::destroyed, this, [this, w] { m_ligados.remove(w); });
    }
    QWidget *janela = QApplication::activeModalWidget();
    if (janela == m_janelaAtiva)
        return;
    m_janelaAtiva = janela;
    if (janela)
        escrever(QStringLiteral("window\t%1\t%2\t%3")
                     .arg(janela->objectName(), umaLinha(janela->windowTitle()), textoDaJanela(janela)));
}
