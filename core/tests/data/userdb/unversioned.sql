-- A store of the first, unversioned layout: no user_version, tags without lowerTag, channels
-- without ctype, flags and oldid, the old default flag 1.
CREATE TABLE contactValues (localId integer, valueName integer, scope integer, value text);
CREATE UNIQUE INDEX indexContactIdValueNameScope ON contactValues (localId, valueName, scope);
CREATE TABLE tags (localId integer, visibility integer, deleteAfterLogout integer, systemTag integer, tag text NOT NULL COLLATE NOCASE);
CREATE TABLE communicationChannels (localId integer NOT NULL, status integer NOT NULL, type integer NOT NULL, id text COLLATE NOCASE, isDefault integer DEFAULT 0, role integer DEFAULT 30032, scope integer DEFAULT 0, account text NOT NULL, remove integer, statusText text);
INSERT INTO contactValues VALUES (1, 33, 0, '1');
INSERT INTO contactValues VALUES (1, 832, 0, '4711');
INSERT INTO contactValues VALUES (1, 34, 0, 'me');
INSERT INTO contactValues VALUES (2, 33, 0, '2');
INSERT INTO contactValues VALUES (2, 34, 0, 'Anna');
INSERT INTO contactValues VALUES (2, 934, 0, 'abc123');
INSERT INTO tags VALUES (1, 0, 0, 1, 'all');
INSERT INTO tags VALUES (2, 0, 0, 1, 'all');
INSERT INTO tags VALUES (2, 1, 0, 0, 'Friends');
INSERT INTO communicationChannels VALUES (1, 1, 10, '4711', 1, 30032, 0, '4711', NULL, '');
INSERT INTO communicationChannels VALUES (2, 1, 10, '815', 1, 30032, 0, '4711', NULL, '');
INSERT INTO communicationChannels VALUES (2, 1, 40, 'anna@msn', 0, 30032, 0, 'me@msn', NULL, '');
