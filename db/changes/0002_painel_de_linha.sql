-- The line board (vordo_painel): its read-only login and the notifications that the stations'
-- writes send to it, as a fresh load makes them.
\ir ../painel/papel.sql
\ir ../painel/notificacoes.sql
